/*
 * Fills a world's tables of texture transformations, blendings, illuminations, surfaces, contents
 * and environments from constant arrays. SetupWorldTables copies each array in turn, and a row's
 * position in its array is the slot it is written to, so the order of rows is part of the data.
 * Rows carry defaults or markers for what they do not set, which lets the copying code tell a
 * value to store from a field to leave alone. Contents go through SetupContent and its small
 * setters; the other kinds are copied in the loops themselves.
 */
#include <Vorlund/World/WorldTables.h>
#include <iterator>
#include <optional>

// Only the fields named here are written; every other field and row keeps what the engine gave it.
namespace {

// The place in the list is the transformation's index: "None" is 0 and "Stormy sky appearing" is
// 16. Only names are given here, so inserting a name in the middle would shift every later one to
// another slot.
const char *const _astrTransformations[] = {
    "None", "R Extremly Slow", "R Very Slow", "R Slow", "R Medium", "R Fast", "R Very Fast", "R Extremly Fast",
    "Dummy 1", "Dummy 2", "Dummy 3", "Water movement extremly slow", "Water movement very slow",
    "Water movement slow", "Water movement normal", "Water movement fast", "Stormy sky appearing",
    "Rotation Left 1", "Rotation Left 2", "Rotation Left 3", "Rotation Left 4", "Rotation Left 5",
    "Rotation Left 6", "Rotation Left 7", "Rotation Left 8", "Rotation Left 9", "Rotation Left 10",
    "Rotation Right 1", "Rotation Right 2", "Rotation Right 3", "Rotation Right 4", "Rotation Right 5",
    "Rotation Right 6", "Rotation Right 7", "Rotation Right 8", "Rotation Right 9", "Rotation Right 10",
    "D Extremly Slow", "D Very Slow", "D Slow", "D Medium", "D Fast", "D Very Fast", "D Extremly Fast",
    "D Super Fast", "D Abnormaly Fast"};

// One texture blending; unlike the surface and content rows it has no defaults, so each row spells
// out all four values.
struct BlendingRow {
  const char *strName;
  ULONG ulFlags;
  BOOL bColor;  // the first four keep the engine's colour
  // Read only when bColor is set, so the 0 in the first four rows is a filler that never reaches
  // the engine.
  COLOR colMultiply;
};
// Rows 4 to 15 are recoloured by the texture animation; without a world settings controller the last
// six keep these colours, which show nothing.
const BlendingRow _abrBlendings[] = {
    {"Opaque", TBT_OPAQUE, FALSE, 0},
    {"Shade", TBT_SHADE, FALSE, 0},
    {"Blend", TBT_ALPHA, FALSE, 0},
    {"Add", TBT_ADD, FALSE, 0},
    {"Shade pulsating", TBT_SHADE, TRUE, 0x808080FF},
    {"Blend pulsating full", TBT_ALPHA, TRUE, 0xFFFFFF80},
    {"Add pulsating", TBT_ADD, TRUE, 0x808080FF},
    {"Blend pulsating half", TBT_ALPHA, TRUE, 0xFFFFFFC0},
    {"Wsc blend", TBT_ALPHA, TRUE, 0xFFFFFF00},
    {"Wsc shade", TBT_SHADE, TRUE, 0xFFFFFFFF},
    {"Pyramid plate appearing", TBT_ALPHA, TRUE, 0xFFFFFF00},
    {"Activated plate 1", TBT_ADD, TRUE, 0x000000FF},
    {"Activated plate 2", TBT_ADD, TRUE, 0x000000FF},
    {"Activated plate 3", TBT_ADD, TRUE, 0x000000FF},
    {"Activated plate 4", TBT_ADD, TRUE, 0x000000FF},
    {"Activate pyramid morph room", TBT_ALPHA, TRUE, 0xFFFFFF00},
};

const char *const _astrIlluminations[] = {"None",   "Vitraj 1", "Vitraj 2", "Vitraj 3", "Lava 1",
                                          "Lava 2", "Lava 3",   "Misc 1",   "Misc 2",   "Misc 3"};

// Stands for "no flags given". All bits set is used rather than 0, so that a row could still ask
// for its flags to be cleared to 0.
constexpr ULONG SURFACE_KEEP = 0xFFFFFFFF;

// A surface names what differs from a standard floor.
struct SurfaceRow {
  const char *strName = nullptr;
  FLOAT fFriction = 1.0f;
  // Written for every row, so a surface that leaves it out gets 1; the "no step" row stores a
  // negative height and the sliding ones 0.
  FLOAT fStairsHeight = 1.0f;
  // In degrees. The cosine falls as the slope gets steeper: 5 degrees gives about 0.996, 45 about
  // 0.707 and 60 gives 0.5, so a larger stored number means a flatter limit.
  ANGLE aJumpSlope = 45;        // stored as its cosine
  ANGLE aClimbSlope = 45;       // stored as its cosine
  ULONG ulFlags = SURFACE_KEEP;  // SURFACE_KEEP: not written
};
// The position is the surface's index, and iSurfaceLava below depends on it. Rows that give only a
// name, such as "Sand" and "Snow", store the same friction, stairs height and slopes as
// "Standard".
const SurfaceRow _asrSurfaces[] = {
    {.strName = "Standard"},
    {.strName = "Ice", .fFriction = 0.045f, .aJumpSlope = 5, .aClimbSlope = 5},
    {.strName = "Standard - no step", .fStairsHeight = -0.2f, .aJumpSlope = 10, .aClimbSlope = 10},
    {.strName = "Standard - high stairs", .fStairsHeight = 2.0f},
    {.strName = "Ice climbable slope", .fFriction = 0.05f, .aJumpSlope = 15, .aClimbSlope = 15},
    {.strName = "Ice sliding slope", .fFriction = 0.001f, .fStairsHeight = 0.0f, .aJumpSlope = 5, .aClimbSlope = 5},
    {.strName = "Ice less sliding", .fFriction = 0.06f, .aJumpSlope = 5, .aClimbSlope = 5},
    {.strName = "Roller coaster", .fFriction = 0.1f, .fStairsHeight = 0.0f, .aClimbSlope = 5, .ulFlags = STF_SLIDING},
    {.strName = "Lava"},
    {.strName = "Sand"},
    {.strName = "Clibamble Slope", .fFriction = 2.0f, .aJumpSlope = 60, .aClimbSlope = 60},
    {.strName = "Standard - no impact", .ulFlags = STF_NOIMPACT},
    {.strName = "Water"},
    {.strName = "Red sand"},
    {.strName = "Ice sliding slope no impact", .fFriction = 0.001f, .fStairsHeight = 0.0f, .aJumpSlope = 5,
     .aClimbSlope = 5, .ulFlags = STF_NOIMPACT},
    {.strName = "Roller coaster no impact", .fFriction = 0.1f, .fStairsHeight = 0.0f, .aClimbSlope = 5,
     .ulFlags = STF_SLIDING | STF_NOIMPACT},
    {.strName = "Standard - high stairs no impact", .fStairsHeight = 2.0f, .ulFlags = STF_NOIMPACT},
    {.strName = "Grass"},
    {.strName = "Wood"},
    {.strName = "Grass sliding", .fFriction = 0.1f, .fStairsHeight = 0.0f, .aClimbSlope = 5, .ulFlags = STF_SLIDING},
    {.strName = "Grass no impact", .ulFlags = STF_NOIMPACT},
    {.strName = "Snow"},
    {.strName = "Carpet"},
    {.strName = "Metal"},
};
// The position of "Lava" in _asrSurfaces, counted from 0. It must move with that row, or the
// burning damage lands on another surface; the size check further down does not notice a
// reordering.
constexpr INDEX iSurfaceLava = 8;

// One sound environment. Its slot and its preset are separate numbers: "Corridor" sits in slot 5
// but stores preset 12.
struct EnvironmentRow {
  const char *strName;
  INDEX iEAX;    // listener preset
  FLOAT fSize;   // the preset's environment size in metres
};
// "Normal" is the padded-cell preset; the generic one is the next row.
const EnvironmentRow _aerEnvironments[] = {
    {"Normal", 1, 1.4f},          {"Generic", 0, 7.5f},       {"Small room", 4, 2.5f},
    {"Medium room", 5, 11.6f},    {"Big room", 6, 21.6f},     {"Corridor", 12, 1.8f},
    {"Arena", 9, 36.2f},          {"Long corridor", 13, 13.5f}, {"Small canyon", 18, 17.5f},
    {"Big canyon", 17, 100.0f},   {"Open space", 19, 42.5f},  {"Cave", 8, 14.6f},
    {"Sewers", 21, 1.7f},         {"Underwater", 22, 1.8f},
};

// The content words, by their bits.
constexpr ULONG CONTENT_AIR = CTF_OPENAIR | CTF_BREATHABLE;
constexpr ULONG CONTENT_WATER = CTF_WATER | CTF_SWIMABLE | CTF_DENSE;
constexpr ULONG CONTENT_LAVA = CTF_DENSE;
constexpr ULONG CONTENT_SPIKES = CTF_OPENAIR | CTF_DENSE;
constexpr ULONG CONTENT_SWIMMABLE_LAVA = CTF_SWIMABLE | CTF_DENSE;
// Pins the combined words to fixed numbers, so a change to the engine's flag bits stops the build.
// Air, for example, is 0x01 for open air with 0x04 for breathable, and spikes are 0x01 with 0x10
// for dense.
static_assert(CONTENT_AIR == 0x05 && CONTENT_WATER == 0x1A && CONTENT_LAVA == 0x10 && CONTENT_SPIKES == 0x11 &&
              CONTENT_SWIMMABLE_LAVA == 0x18);

// What a content does to a body in it: damage every interval while it swims there, drowning damage
// every interval while it cannot breathe, a kill once it is in that deep.
struct SwimDamage {
  // The amount is per hit, not per second: the first lava's 50 every 0.25 s comes to 200 a second.
  INDEX iType = DMT_NONE;
  FLOAT fAmount = 0;
  FLOAT tmInterval = 0;
};
struct Drowning {
  FLOAT fAmount = 0;
  FLOAT tmInterval = 0;
};
// Used by "Spikes" alone, with an immersion of 0.5; the other contents leave the engine's kill
// fields as they are.
struct ContentKill {
  FLOAT fImmersion = 0;
  INDEX iType = DMT_NONE;
};
// A content names what differs from still air; what it leaves empty is not written.
struct ContentRow {
  const char *strName = nullptr;
  ULONG ulFlags = CONTENT_AIR;
  FLOAT fDensity = 0;
  FLOAT fFluidFriction = 0;
  FLOAT fControlMultiplier = 1.0f;
  FLOAT fSpeedMultiplier = 1.0f;
  std::optional<SwimDamage> osdSwim{};
  // Kept apart from the swim damage because a content may set the damage without the delay.
  // "Desert heat" sets both: 10 before the first hit, then 10 points every 2.
  std::optional<FLOAT> otmSwimDelay{};  // before the first hit
  std::optional<Drowning> odrDrowning{};
  std::optional<ContentKill> okiKill{};
};
constexpr Drowning drBreathless = {.fAmount = 10, .tmInterval = 1.0f};
// An amount of 0 that is really written, which differs from leaving drowning empty: it replaces
// whatever the engine had there, while an empty one keeps it.
constexpr Drowning drHarmless = {.fAmount = 0, .tmInterval = 1.0f};
// Both lavas leave the delay before the first hit as it is; the second's five points every half second
// are the ten a second of its name.
const ContentRow _acrContents[] = {
    {.strName = "Air", .odrDrowning = drBreathless},
    {.strName = "Water", .ulFlags = CONTENT_WATER, .fDensity = 1000, .fControlMultiplier = 2.0f,
     .fSpeedMultiplier = 0.75f, .odrDrowning = drBreathless},
    {.strName = "Lava", .ulFlags = CONTENT_LAVA, .fDensity = 800, .fFluidFriction = 1.0f, .fControlMultiplier = 2.0f,
     .fSpeedMultiplier = 0.5f, .osdSwim = SwimDamage{.iType = DMT_BURNING, .fAmount = 50, .tmInterval = 0.25f},
     .odrDrowning = drHarmless},
    {.strName = "Cold Water", .ulFlags = CONTENT_WATER, .fDensity = 1000, .fControlMultiplier = 2.0f,
     .fSpeedMultiplier = 0.75f, .osdSwim = SwimDamage{.iType = DMT_FREEZER, .fAmount = 1, .tmInterval = 1.0f},
     .otmSwimDelay = 5, .odrDrowning = drBreathless},
    {.strName = "Spikes", .ulFlags = CONTENT_SPIKES, .fDensity = 500, .fFluidFriction = 0.5f,
     .fSpeedMultiplier = 0.75f, .okiKill = ContentKill{.fImmersion = 0.5f, .iType = DMT_SPIKES}},
    {.strName = "Desert heat", .osdSwim = SwimDamage{.iType = DMT_HEAT, .fAmount = 10, .tmInterval = 2.0f},
     .otmSwimDelay = 10},
    {.strName = "Lava (-10HP/SEC)", .ulFlags = CONTENT_SWIMMABLE_LAVA, .fDensity = 1000, .fControlMultiplier = 2.0f,
     .fSpeedMultiplier = 0.75f, .osdSwim = SwimDamage{.iType = DMT_BURNING, .fAmount = 5, .tmInterval = 0.5f},
     .odrDrowning = drHarmless},
};

// The three extras are fluid friction, control multiplier and speed multiplier, in that order. All
// four numbers are FLOATs, so the compiler does not catch two of them swapped.
void SetContent(CContentType &ct, const char *strName, ULONG ulFlags, FLOAT fDensity, FLOAT fExtra1, FLOAT fExtra2,
                FLOAT fExtra3) {
  ct.ct_strName = strName;
  ct.ct_ulFlags = ulFlags;
  ct.ct_fDensity = fDensity;
  ct.ct_fFluidFriction = fExtra1;
  ct.ct_fControlMultiplier = fExtra2;
  ct.ct_fSpeedMultiplier = fExtra3;
}
void SetSwimDamage(CContentType &ct, INDEX iType, FLOAT fAmount, FLOAT tmInterval) {
  ct.ct_iSwimDamageType = iType;
  ct.ct_fSwimDamageAmount = fAmount;
  ct.ct_tmSwimDamageFrequency = tmInterval;
}
void SetDrowning(CContentType &ct, FLOAT fAmount, FLOAT tmInterval) {
  ct.ct_fDrowningDamageAmount = fAmount;
  ct.ct_tmDrowningDamageFrequency = tmInterval;
}

// Writes the name, flags and four plain numbers for every row, defaults included, then only those
// optional groups the row holds. "Spikes" thus gets its kill values but keeps the engine's swim
// and drowning fields.
void SetupContent(CContentType &ct, const ContentRow &cr) {
  SetContent(ct, cr.strName, cr.ulFlags, cr.fDensity, cr.fFluidFriction, cr.fControlMultiplier, cr.fSpeedMultiplier);
  if (cr.osdSwim) SetSwimDamage(ct, cr.osdSwim->iType, cr.osdSwim->fAmount, cr.osdSwim->tmInterval);
  if (cr.otmSwimDelay) ct.ct_tmSwimDamageDelay = *cr.otmSwimDelay;
  // The test asks whether a value is present, not whether it is above zero, so drHarmless passes
  // it and its 0 is stored.
  if (cr.odrDrowning) SetDrowning(ct, cr.odrDrowning->fAmount, cr.odrDrowning->tmInterval);
  if (cr.okiKill) {
    ct.ct_fKillImmersion = cr.okiKill->fImmersion;
    ct.ct_iKillDamageType = cr.okiKill->iType;
  }
}

// Adding or dropping a row stops the build until the count here is changed too, a reminder that
// slots after that row have moved.
static_assert(std::size(_astrTransformations) == 46 && std::size(_abrBlendings) == 16 &&
              std::size(_astrIlluminations) == 10 && std::size(_asrSurfaces) == 24 &&
              std::size(_acrContents) == 7 && std::size(_aerEnvironments) == 14);

}  // namespace

// The world must not be null, as it is used at once. Running this again on the same world writes
// the same values over, which also puts the blending colours back to those of the table.
void SetupWorldTables(CWorld *pwo) {
  // A reference, so the writes below go into the world's own tables and not into a copy.
  CWorldTables &wt = pwo->GetTables();

  for (size_t i = 0; i < std::size(_astrTransformations); i++) {
    wt.wt_attTransformations[i].tt_strName = _astrTransformations[i];
  }

  for (size_t i = 0; i < std::size(_abrBlendings); i++) {
    const BlendingRow &br = _abrBlendings[i];
    CTextureBlending &tb = wt.wt_atbBlendings[i];
    tb.tb_strName = br.strName;
    tb.tb_ulBlendingType = br.ulFlags;
    // Skipped for "Opaque", "Shade", "Blend" and "Add"; storing their filler 0 would wipe out the
    // engine's multiply colour.
    if (br.bColor) tb.tb_colMultiply = br.colMultiply;
  }

  for (size_t i = 0; i < std::size(_astrIlluminations); i++) {
    wt.wt_aitIlluminations[i].it_strName = _astrIlluminations[i];
  }

  for (size_t i = 0; i < std::size(_asrSurfaces); i++) {
    const SurfaceRow &sr = _asrSurfaces[i];
    CSurfaceType &st = wt.wt_astSurfaces[i];
    st.st_fFriction = sr.fFriction;
    st.st_fStairsHeight = sr.fStairsHeight;
    st.st_fJumpSlopeCos = Cos(sr.aJumpSlope);
    st.st_fClimbSlopeCos = Cos(sr.aClimbSlope);
    // Rows without flags leave the engine's word alone, while "Roller coaster" replaces the whole
    // word with STF_SLIDING; bits already there are not merged in.
    if (sr.ulFlags != SURFACE_KEEP) st.st_ulFlags = sr.ulFlags;
    st.st_strName = sr.strName;
  }
  // Burning underfoot: 2 points every half second; the delay is the engine's.
  CSurfaceType &stLava = wt.wt_astSurfaces[iSurfaceLava];
  // Walk damage has no column in SurfaceRow because lava is the one surface that sets it; the
  // others keep the engine's values.
  stLava.st_iWalkDamageType = DMT_BURNING;
  stLava.st_fWalkDamageAmount = 2.0f;
  stLava.st_tmWalkDamageFrequency = 0.5f;

  for (size_t i = 0; i < std::size(_acrContents); i++) SetupContent(wt.wt_actContents[i], _acrContents[i]);

  for (size_t i = 0; i < std::size(_aerEnvironments); i++) {
    const EnvironmentRow &er = _aerEnvironments[i];
    CEnvironmentType &et = wt.wt_aetEnvironments[i];
    et.et_strName = er.strName;
    // The preset comes from the row, not from the loop index: slot 0 gets preset 1 and slot 1 gets
    // preset 0.
    et.et_iType = er.iEAX;
    et.et_fSize = er.fSize;
  }
}
