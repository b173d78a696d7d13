#include <Vorlund/World/LensFlares.h>
#include <vector>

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

struct FlareRow {
  const char *strTexture;  // within the flare texture directory
  FLOAT fPosition;
  FLOAT fSize;
  FLOAT fFactor1, fFactor2, fFactor3;
  ANGLE aAngle;
};

struct TypeRow {
  CLensFlareType *plft;
  BOOL bGlare;
  std::vector<FlareRow> aFlares;
};

// Reflection types: the first flare is the light itself, the others are its reflections in the lens.
constexpr FLOAT R = 1.0f / 132.0f;

const std::vector<TypeRow> &Types() {
  static const std::vector<TypeRow> aTypes = {
      {&LensFlare_Standard, TRUE, {{"01\\WhiteRedRing2.tex", 0, 0.2f, 7, 0.5f, 5, 180}}},
      {&LensFlare_StandardReflections, TRUE,
       {{"01\\WhiteRedRing2.tex", 0, 1.36f, 7, 0.5f, 5, 180},
        {"01\\WhiteRing.tex", -0.3f, 0.1f, 7, 0.5f, 5, 0},
        {"01\\BlueDisc.tex", 0.5f, 0.047f, 7, 0.5f, 5, 0},
        {"01\\BlueDisc.tex", 0.59f, 0.078f, 7, 0.5f, 5, 0},
        {"01\\BlueDiscWeak.tex", 0.55f, 0.15f, 7, 0.5f, 5, 0},
        {"01\\BrownDisc.tex", 0.8f, 0.05f, 7, 0.5f, 5, 0},
        {"01\\WhiteGradient.tex", 0.9f, 0.016f, 7, 0.5f, 5, 0},
        {"01\\WhiteGradient.tex", 1.29f, 0.027f, 7, 0.5f, 5, 0},
        {"01\\BrownDisc.tex", 1.5f, 0.05f, 7, 0.5f, 5, 0},
        {"01\\BrownDisc.tex", 1.43f, 0.11f, 7, 0.5f, 5, 0},
        {"01\\BrownRing.tex", 1.49f, 0.19f, 7, 0.5f, 5, 0},
        {"01\\BlueDisc.tex", 1.68f, 0.08f, 7, 0.5f, 5, 0},
        {"01\\BlueGradient.tex", 1.7f, 0.043f, 7, 0.5f, 5, 0},
        {"01\\GreenRing.tex", 2.04f, 0.27f, 7, 0.5f, 5, 0},
        {"01\\RainbowRing.tex", 2.35f, 0.53f, 7, 0.5f, 5, 0}}},
      {&LensFlare_YellowStarRedRing, TRUE, {{"02\\Flare05.tex", 0, 0.2f, 7, 0.5f, 5, 180}}},
      {&LensFlare_YellowStarRedRingFar, TRUE, {{"02\\Flare05.tex", 0, 1.0f / 12.0f, 0.25f, 0.5f, 128, 180}}},
      {&LensFlare_WhiteGlowStarRedRing, TRUE, {{"03\\Flare06.tex", 0, 0.2f, 7, 0.5f, 5, 180}}},
      {&LensFlare_WhiteGlowStar, TRUE, {{"04\\Flare07.tex", 0, 0.2f, 7, 0.5f, 5, 180}}},
      {&LensFlare_WhiteGlowStarNoGlare, FALSE, {{"04\\Flare07.tex", 0, 0.2f, 7, 0.5f, 5, 180}}},
      {&LensFlare_WhiteStarRedRingStreaks, TRUE, {{"05\\Flare09.tex", 0, 0.2f, 7, 0.5f, 5, 180}}},
      {&LensFlare_WhiteStarRedReflections, TRUE,
       {{"06\\WhiteStarManyStreaks.tex", 0, 0.20625f, 7, 0.5f, 5, 0},
        {"06\\DarkRedPentagram.tex", -122 * R, 0.06875f, 7, 0.5f, 5, 0},
        {"06\\LillaPentagram.tex", 38 * R, 0.0296875f, 7, 0.5f, 5, 0},
        {"06\\MagentaPentagram.tex", 58 * R, 0.05f, 7, 0.5f, 5, 0},
        {"06\\MagentaGlow.tex", 201 * R, 0.009375f, 7, 0.5f, 5, 0},
        {"06\\DarkRedPentagram.tex", 257 * R, 0.06875f, 7, 0.5f, 5, 0},
        {"06\\MagentaGlow.tex", 259 * R, 0.05f, 7, 0.5f, 5, 0},
        {"06\\DarkRedPentagram.tex", 143 * R, 0.06875f, 7, 0.5f, 5, 0},
        {"06\\DarkRedPentagram.tex", 211 * R, 0.06875f, 7, 0.5f, 5, 0},
        {"06\\DarkRedPentagram.tex", 221 * R, 0.06875f, 7, 0.5f, 5, 0},
        {"06\\DarkRedPentagram.tex", -17 * R, 0.03125f, 7, 0.5f, 5, 0},
        {"06\\BrownPentagram.tex", 4 * R, 0.021875f, 7, 0.5f, 5, 0}}},
      {&LensFlare_BlueStarBlueReflections, TRUE,
       {{"07\\BlueStarManyStreaks.tex", 0, 0.4f, 7, 0.5f, 5, 0},
        {"07\\BlueGlow.tex", -0.5f, 0.05f, 7, 0.5f, 5, 0},
        {"07\\BluePentagram.tex", -0.25f, 0.03f, 7, 0.5f, 5, 0},
        {"07\\GreenGlow.tex", -0.05f, 0.04f, 7, 0.5f, 5, 0},
        {"07\\GreenGlow.tex", 0.3f, 0.02f, 7, 0.5f, 5, 0},
        {"07\\BluePentagram.tex", 0.5f, 0.05f, 7, 0.5f, 5, 0},
        {"07\\DarkBluePentagram.tex", 0.8f, 0.04f, 7, 0.5f, 5, 0},
        {"07\\LittleBluePentagram.tex", 1.2f, 0.02f, 7, 0.5f, 5, 0},
        {"07\\MagentaPentagram.tex", 1.13f, 0.08f, 7, 0.5f, 5, 0},
        {"07\\DarkBluePentagram.tex", 1.24f, 0.03f, 7, 0.5f, 5, 0},
        {"07\\BlueGlow.tex", 1.4f, 0.06f, 7, 0.5f, 5, 0},
        {"07\\GreenGlow.tex", 1.5f, 0.02f, 7, 0.5f, 5, 0},
        {"07\\BluePentagram.tex", 1.64f, 0.05f, 7, 0.5f, 5, 0},
        {"07\\LittleBluePentagram.tex", 1.7f, 0.05f, 7, 0.5f, 5, 0},
        {"07\\BluePentagram.tex", 1.8f, 0.06f, 7, 0.5f, 5, 0},
        {"07\\MagentaPentagram.tex", 2.0f, 0.01f, 7, 0.5f, 5, 0},
        {"07\\BlueGlow.tex", 2.0f, 0.06f, 7, 0.5f, 5, 0},
        {"07\\MagentaPentagram.tex", 2.0f, 0.02f, 7, 0.5f, 5, 0},
        {"07\\GreenGlow.tex", 2.1f, 0.015f, 7, 0.5f, 5, 0},
        {"07\\BluePentagram.tex", 2.4f, 0.05f, 7, 0.5f, 5, 0},
        {"07\\DarkBluePentagram.tex", 2.8f, 0.03f, 7, 0.5f, 5, 0}}},
      {&LensFlare_Power, TRUE, {{"08\\FlarePower.tex", 0, 0.2f, 7, 0.5f, 10, 180}}},
      {&LensFlare_WhiteBubble, TRUE, {{"09\\FlareWhiteBubble.tex", 0, 0.2f, 7, 0.5f, 10, 180}}},
      {&LensFlare_YellowBubble, TRUE, {{"10\\FlareYellowBubble.tex", 0, 0.1f, 7, 0.5f, 10, 180}}},
      {&LensFlare_SpaceShipWindow, FALSE, {{"05\\Flare09.tex", 0, 0.1f, 1, 0, 10, 180}}},
      {&LensFlare_Flare12, FALSE, {{"12\\Flare12.tex", 0, 1.0f / 12.0f, 7, 0.5f, 128, 180}}},
      {&LensFlare_WhiteGlowFar, FALSE, {{"13\\Flare13.tex", 0, 0.0625f, 7, 0.5f, 128, 180}}},
  };
  return aTypes;
}

}  // namespace

void SetupLensFlareTypes() {
  for (const TypeRow &t : Types()) {
    CLensFlareType &lft = *t.plft;
    // A type filled by an earlier init is emptied first, so its old array does not leak.
    delete[] lft.lft_aolfFlares;
    lft.lft_ctFlares = (INDEX)t.aFlares.size();
    lft.lft_aolfFlares = new COneLensFlare[t.aFlares.size()];
    for (size_t i = 0; i < t.aFlares.size(); i++) {
      const FlareRow &f = t.aFlares[i];
      COneLensFlare &olf = lft.lft_aolfFlares[i];
      CTString strFile = "Textures\\Effects\\Flares\\";
      strFile += f.strTexture;
      olf.olf_toTexture.SetData_t(CTFileName(strFile));
      olf.olf_fPosition = f.fPosition;
      olf.olf_fSizeAcross = f.fSize;
      olf.olf_fSizeDown = f.fSize;
      olf.olf_fFactor1 = f.fFactor1;
      olf.olf_fFactor2 = f.fFactor2;
      olf.olf_fFactor3 = f.fFactor3;
      olf.olf_aAngle = f.aAngle;
      olf.olf_ulFlags = i == 0 ? 1u : 6u;
    }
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
    if (lft.lft_ctFlares == 0) continue;
    delete[] lft.lft_aolfFlares;
    lft.lft_ctFlares = 0;
    lft.lft_aolfFlares = nullptr;
  }
}
