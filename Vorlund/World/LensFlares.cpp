/*
 * Builds the global lens flare types from a single table and releases them again. Types() holds
 * one row for each global, with its flares and whether it has a glare. SetupLensFlareTypes walks
 * the rows, allocates each type's flare array, loads the textures and copies the numbers;
 * FreeLensFlareTypes walks the same rows to give the arrays back. The two functions share the
 * array pointer and the flare count in each type, so setup may be repeated, and freeing may be
 * repeated or followed by a new setup.
 */
#include <Vorlund/World/LensFlares.h>
#include <vector>

// The table points at these objects and setup fills them in place, so their addresses stay the
// same however often the types are freed and set up. A new type needs a global here and a row in
// the table; without the row it is neither filled nor freed.
CLensFlareType LensFlare_Standard;
CLensFlareType LensFlare_StandardReflections;
CLensFlareType LensFlare_YellowStarRedRing;
CLensFlareType LensFlare_YellowStarRedRingFar;
CLensFlareType LensFlare_WhiteGlowStarRedRing;
CLensFlareType LensFlare_WhiteGlowStar;
CLensFlareType LensFlare_WhiteGlowStarNoGlare;
CLensFlareType LensFlare_WhiteStarRedRingStreaks;
CLensFlareType LensFlare_WhiteStarRedReflections;
CLensFlareType LensFlare_BlueStarBlueReflections;
CLensFlareType LensFlare_Power;
CLensFlareType LensFlare_WhiteBubble;
CLensFlareType LensFlare_YellowBubble;
CLensFlareType LensFlare_SpaceShipWindow;
CLensFlareType LensFlare_Flare12;
CLensFlareType LensFlare_WhiteGlowFar;

namespace {

// A flare names what differs from the flare most of them are: a reflection on the line at its
// position, with the factors 7, 0.5 and 5.
struct FlareRow {
  // Each member has a default, so a row may leave out what it does not change. Designated
  // initialisers must still name the members in the order they are declared here.
  const char *strTexture = nullptr;  // within the flare texture directory
  FLOAT fPosition = 0;               // along the flare line; the light itself stands at 0
  FLOAT fSize = 0;                   // across and down alike
  FLOAT fFactor1 = 7;
  FLOAT fFactor2 = 0.5f;
  FLOAT fFactor3 = 5;
  ANGLE aAngle = 0;
};

// Ties one global type to its flares. The row only points at the type and does not own it. The
// order of aFlares matters, because setup gives the first entry different flags from the rest.
struct TypeRow {
  CLensFlareType *plft;
  // When FALSE, setup leaves the type's glare values untouched. LensFlare_WhiteGlowStar and
  // LensFlare_WhiteGlowStarNoGlare differ in nothing else.
  BOOL bGlare;
  std::vector<FlareRow> aFlares;
};

// Reflection types: the first flare is the light itself, the others are its reflections in the lens.
constexpr FLOAT R = 1.0f / 132.0f;

// The table is built at the first call and kept until the program exits, so setup and release see
// the same rows. Positions written as n * R mean n / 132: 38 * R is about 0.288, 257 * R about
// 1.947, and -122 * R about -0.924, on the other side of the light.
const std::vector<TypeRow> &Types() {
  static const std::vector<TypeRow> aTypes = {
      {&LensFlare_Standard, TRUE, {{.strTexture = "01\\WhiteRedRing2.tex", .fSize = 0.2f, .aAngle = 180}}},
      {&LensFlare_StandardReflections, TRUE,
       {{.strTexture = "01\\WhiteRedRing2.tex", .fSize = 1.36f, .aAngle = 180},
        {.strTexture = "01\\WhiteRing.tex", .fPosition = -0.3f, .fSize = 0.1f},
        {.strTexture = "01\\BlueDisc.tex", .fPosition = 0.5f, .fSize = 0.047f},
        {.strTexture = "01\\BlueDisc.tex", .fPosition = 0.59f, .fSize = 0.078f},
        {.strTexture = "01\\BlueDiscWeak.tex", .fPosition = 0.55f, .fSize = 0.15f},
        {.strTexture = "01\\BrownDisc.tex", .fPosition = 0.8f, .fSize = 0.05f},
        {.strTexture = "01\\WhiteGradient.tex", .fPosition = 0.9f, .fSize = 0.016f},
        {.strTexture = "01\\WhiteGradient.tex", .fPosition = 1.29f, .fSize = 0.027f},
        {.strTexture = "01\\BrownDisc.tex", .fPosition = 1.5f, .fSize = 0.05f},
        {.strTexture = "01\\BrownDisc.tex", .fPosition = 1.43f, .fSize = 0.11f},
        {.strTexture = "01\\BrownRing.tex", .fPosition = 1.49f, .fSize = 0.19f},
        {.strTexture = "01\\BlueDisc.tex", .fPosition = 1.68f, .fSize = 0.08f},
        {.strTexture = "01\\BlueGradient.tex", .fPosition = 1.7f, .fSize = 0.043f},
        {.strTexture = "01\\GreenRing.tex", .fPosition = 2.04f, .fSize = 0.27f},
        {.strTexture = "01\\RainbowRing.tex", .fPosition = 2.35f, .fSize = 0.53f}}},
      {&LensFlare_YellowStarRedRing, TRUE, {{.strTexture = "02\\Flare05.tex", .fSize = 0.2f, .aAngle = 180}}},
      {&LensFlare_YellowStarRedRingFar, TRUE,
       {{.strTexture = "02\\Flare05.tex", .fSize = 1.0f / 12.0f, .fFactor1 = 0.25f, .fFactor3 = 128, .aAngle = 180}}},
      {&LensFlare_WhiteGlowStarRedRing, TRUE, {{.strTexture = "03\\Flare06.tex", .fSize = 0.2f, .aAngle = 180}}},
      {&LensFlare_WhiteGlowStar, TRUE, {{.strTexture = "04\\Flare07.tex", .fSize = 0.2f, .aAngle = 180}}},
      {&LensFlare_WhiteGlowStarNoGlare, FALSE, {{.strTexture = "04\\Flare07.tex", .fSize = 0.2f, .aAngle = 180}}},
      {&LensFlare_WhiteStarRedRingStreaks, TRUE, {{.strTexture = "05\\Flare09.tex", .fSize = 0.2f, .aAngle = 180}}},
      {&LensFlare_WhiteStarRedReflections, TRUE,
       {{.strTexture = "06\\WhiteStarManyStreaks.tex", .fSize = 0.20625f},
        {.strTexture = "06\\DarkRedPentagram.tex", .fPosition = -122 * R, .fSize = 0.06875f},
        {.strTexture = "06\\LillaPentagram.tex", .fPosition = 38 * R, .fSize = 0.0296875f},
        {.strTexture = "06\\MagentaPentagram.tex", .fPosition = 58 * R, .fSize = 0.05f},
        {.strTexture = "06\\MagentaGlow.tex", .fPosition = 201 * R, .fSize = 0.009375f},
        {.strTexture = "06\\DarkRedPentagram.tex", .fPosition = 257 * R, .fSize = 0.06875f},
        {.strTexture = "06\\MagentaGlow.tex", .fPosition = 259 * R, .fSize = 0.05f},
        {.strTexture = "06\\DarkRedPentagram.tex", .fPosition = 143 * R, .fSize = 0.06875f},
        {.strTexture = "06\\DarkRedPentagram.tex", .fPosition = 211 * R, .fSize = 0.06875f},
        {.strTexture = "06\\DarkRedPentagram.tex", .fPosition = 221 * R, .fSize = 0.06875f},
        {.strTexture = "06\\DarkRedPentagram.tex", .fPosition = -17 * R, .fSize = 0.03125f},
        {.strTexture = "06\\BrownPentagram.tex", .fPosition = 4 * R, .fSize = 0.021875f}}},
      {&LensFlare_BlueStarBlueReflections, TRUE,
       {{.strTexture = "07\\BlueStarManyStreaks.tex", .fSize = 0.4f},
        {.strTexture = "07\\BlueGlow.tex", .fPosition = -0.5f, .fSize = 0.05f},
        {.strTexture = "07\\BluePentagram.tex", .fPosition = -0.25f, .fSize = 0.03f},
        {.strTexture = "07\\GreenGlow.tex", .fPosition = -0.05f, .fSize = 0.04f},
        {.strTexture = "07\\GreenGlow.tex", .fPosition = 0.3f, .fSize = 0.02f},
        {.strTexture = "07\\BluePentagram.tex", .fPosition = 0.5f, .fSize = 0.05f},
        {.strTexture = "07\\DarkBluePentagram.tex", .fPosition = 0.8f, .fSize = 0.04f},
        {.strTexture = "07\\LittleBluePentagram.tex", .fPosition = 1.2f, .fSize = 0.02f},
        {.strTexture = "07\\MagentaPentagram.tex", .fPosition = 1.13f, .fSize = 0.08f},
        {.strTexture = "07\\DarkBluePentagram.tex", .fPosition = 1.24f, .fSize = 0.03f},
        {.strTexture = "07\\BlueGlow.tex", .fPosition = 1.4f, .fSize = 0.06f},
        {.strTexture = "07\\GreenGlow.tex", .fPosition = 1.5f, .fSize = 0.02f},
        {.strTexture = "07\\BluePentagram.tex", .fPosition = 1.64f, .fSize = 0.05f},
        {.strTexture = "07\\LittleBluePentagram.tex", .fPosition = 1.7f, .fSize = 0.05f},
        {.strTexture = "07\\BluePentagram.tex", .fPosition = 1.8f, .fSize = 0.06f},
        {.strTexture = "07\\MagentaPentagram.tex", .fPosition = 2.0f, .fSize = 0.01f},
        {.strTexture = "07\\BlueGlow.tex", .fPosition = 2.0f, .fSize = 0.06f},
        {.strTexture = "07\\MagentaPentagram.tex", .fPosition = 2.0f, .fSize = 0.02f},
        {.strTexture = "07\\GreenGlow.tex", .fPosition = 2.1f, .fSize = 0.015f},
        {.strTexture = "07\\BluePentagram.tex", .fPosition = 2.4f, .fSize = 0.05f},
        {.strTexture = "07\\DarkBluePentagram.tex", .fPosition = 2.8f, .fSize = 0.03f}}},
      {&LensFlare_Power, TRUE, {{.strTexture = "08\\FlarePower.tex", .fSize = 0.2f, .fFactor3 = 10, .aAngle = 180}}},
      {&LensFlare_WhiteBubble, TRUE,
       {{.strTexture = "09\\FlareWhiteBubble.tex", .fSize = 0.2f, .fFactor3 = 10, .aAngle = 180}}},
      {&LensFlare_YellowBubble, TRUE,
       {{.strTexture = "10\\FlareYellowBubble.tex", .fSize = 0.1f, .fFactor3 = 10, .aAngle = 180}}},
      {&LensFlare_SpaceShipWindow, FALSE,
       {{.strTexture = "05\\Flare09.tex", .fSize = 0.1f, .fFactor1 = 1, .fFactor2 = 0, .fFactor3 = 10, .aAngle = 180}}},
      {&LensFlare_Flare12, FALSE,
       {{.strTexture = "12\\Flare12.tex", .fSize = 1.0f / 12.0f, .fFactor3 = 128, .aAngle = 180}}},
      {&LensFlare_WhiteGlowFar, FALSE,
       {{.strTexture = "13\\Flare13.tex", .fSize = 0.0625f, .fFactor3 = 128, .aAngle = 180}}},
  };
  return aTypes;
}

}  // namespace

// A throw from SetData_t ends the walk at that flare. Earlier types are then complete, the current
// one already has its count and array, and later ones are as they were, so FreeLensFlareTypes can
// still release what was allocated.
void SetupLensFlareTypes() {
  for (const TypeRow &t : Types()) {
    CLensFlareType &lft = *t.plft;
    // A type filled by an earlier init is emptied first, so its old array does not leak.
    delete[] lft.lft_aolfFlares;
    // The count is taken from the same row that sizes the array, so the two agree. It also tells
    // FreeLensFlareTypes whether there is an array to release, which is why it is set before the
    // textures are loaded.
    lft.lft_ctFlares = (INDEX)t.aFlares.size();
    // The type owns this array from here on. It must be released with delete[], as both functions
    // here do.
    lft.lft_aolfFlares = new COneLensFlare[t.aFlares.size()];
    for (size_t i = 0; i < t.aFlares.size(); i++) {
      const FlareRow &f = t.aFlares[i];
      COneLensFlare &olf = lft.lft_aolfFlares[i];
      // Table names are relative to this directory: "01\\WhiteRing.tex" becomes
      // "Textures\\Effects\\Flares\\01\\WhiteRing.tex". The directory must keep its final
      // separator, as the names do not begin with one.
      CTString strFile = "Textures\\Effects\\Flares\\";
      strFile += f.strTexture;
      olf.olf_toTexture.SetData_t(CTFileName(strFile));
      olf.olf_fPosition = f.fPosition;
      // The table has a single size per flare, written to both directions, so width and height
      // values are equal.
      olf.olf_fSizeAcross = f.fSize;
      olf.olf_fSizeDown = f.fSize;
      olf.olf_fFactor1 = f.fFactor1;
      olf.olf_fFactor2 = f.fFactor2;
      olf.olf_fFactor3 = f.fFactor3;
      olf.olf_aAngle = f.aAngle;
      // The light itself, first in each row, gets the value 1; each reflection gets 6, which is
      // bits 2 and 4 together. Moving another flare to the front of a row would therefore exchange
      // their flags, not just their order.
      olf.olf_ulFlags = i == 0 ? 1u : 6u;
    }
    // Each type with a glare gets the same four values. They are written again at every setup, so
    // a change made to them elsewhere lasts until the next one.
    if (t.bGlare) {
      lft.lft_afGlare[0] = 20.0f;
      lft.lft_afGlare[1] = 0.3f;
      lft.lft_afGlare[2] = 1.0f;
      lft.lft_afGlare[3] = 0.8f;
    }
  }
}

void FreeLensFlareTypes() {
  for (const TypeRow &t : Types()) {
    CLensFlareType &lft = *t.plft;
    // After setup each type has at least one flare, so a count of 0 means the array is already
    // gone. This lets the function be called twice in a row.
    if (lft.lft_ctFlares == 0) continue;
    // Deleting the array also runs the destructor of each flare in it, together with its texture
    // object.
    delete[] lft.lft_aolfFlares;
    // Count and pointer are cleared together: the count makes a second release skip this type, and
    // the null pointer makes the delete[] of a later setup do nothing.
    lft.lft_ctFlares = 0;
    lft.lft_aolfFlares = nullptr;
  }
}
