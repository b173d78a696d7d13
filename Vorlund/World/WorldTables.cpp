#include <Vorlund/World/WorldTables.h>
#include <iterator>

// Only the fields named here are written; every other field and row keeps what the engine gave it.
namespace {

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

struct BlendingRow {
  const char *strName;
  ULONG ulFlags;
  BOOL bColor;  // the first four keep the engine's colour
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

constexpr ULONG SURFACE_KEEP = 0xFFFFFFFF;

struct SurfaceRow {
  const char *strName;
  FLOAT fFriction;
  FLOAT fStairsHeight;
  ANGLE aJumpSlope;   // stored as its cosine
  ANGLE aClimbSlope;  // stored as its cosine
  ULONG ulFlags;      // SURFACE_KEEP: not written
};
const SurfaceRow _asrSurfaces[] = {
    {"Standard", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Ice", 0.045f, 1.0f, 5, 5, SURFACE_KEEP},
    {"Standard - no step", 1.0f, -0.2f, 10, 10, SURFACE_KEEP},
    {"Standard - high stairs", 1.0f, 2.0f, 45, 45, SURFACE_KEEP},
    {"Ice climbable slope", 0.05f, 1.0f, 15, 15, SURFACE_KEEP},
    {"Ice sliding slope", 0.001f, 0.0f, 5, 5, SURFACE_KEEP},
    {"Ice less sliding", 0.06f, 1.0f, 5, 5, SURFACE_KEEP},
    {"Roller coaster", 0.1f, 0.0f, 45, 5, STF_SLIDING},
    {"Lava", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Sand", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Clibamble Slope", 2.0f, 1.0f, 60, 60, SURFACE_KEEP},
    {"Standard - no impact", 1.0f, 1.0f, 45, 45, STF_NOIMPACT},
    {"Water", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Red sand", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Ice sliding slope no impact", 0.001f, 0.0f, 5, 5, STF_NOIMPACT},
    {"Roller coaster no impact", 0.1f, 0.0f, 45, 5, STF_SLIDING | STF_NOIMPACT},
    {"Standard - high stairs no impact", 1.0f, 2.0f, 45, 45, STF_NOIMPACT},
    {"Grass", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Wood", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Grass sliding", 0.1f, 0.0f, 45, 5, STF_SLIDING},
    {"Grass no impact", 1.0f, 1.0f, 45, 45, STF_NOIMPACT},
    {"Snow", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Carpet", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
    {"Metal", 1.0f, 1.0f, 45, 45, SURFACE_KEEP},
};
constexpr INDEX iSurfaceLava = 8;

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

// The content words, by their bits.
constexpr ULONG CONTENT_AIR = CTF_OPENAIR | CTF_BREATHABLE;
constexpr ULONG CONTENT_WATER = CTF_WATER | CTF_SWIMABLE | CTF_DENSE;
constexpr ULONG CONTENT_LAVA = CTF_DENSE;
constexpr ULONG CONTENT_SPIKES = CTF_OPENAIR | CTF_DENSE;
constexpr ULONG CONTENT_SWIMMABLE_LAVA = CTF_SWIMABLE | CTF_DENSE;
static_assert(CONTENT_AIR == 0x05 && CONTENT_WATER == 0x1A && CONTENT_LAVA == 0x10 && CONTENT_SPIKES == 0x11 &&
              CONTENT_SWIMMABLE_LAVA == 0x18);

void SetupContents(std::vector<CContentType> &act) {
  SetContent(act[0], "Air", CONTENT_AIR, 0, 0, 1.0f, 1.0f);
  SetDrowning(act[0], 10, 1.0f);

  SetContent(act[1], "Water", CONTENT_WATER, 1000, 0, 2.0f, 0.75f);
  SetDrowning(act[1], 10, 1.0f);

  // Both lavas leave the delay before the first hit as it is.
  SetContent(act[2], "Lava", CONTENT_LAVA, 800, 1.0f, 2.0f, 0.5f);
  SetSwimDamage(act[2], DMT_BURNING, 50, 0.25f);
  SetDrowning(act[2], 0, 1.0f);

  SetContent(act[3], "Cold Water", CONTENT_WATER, 1000, 0, 2.0f, 0.75f);
  SetSwimDamage(act[3], DMT_FREEZER, 1, 1.0f);
  act[3].ct_tmSwimDamageDelay = 5;
  SetDrowning(act[3], 10, 1.0f);

  SetContent(act[4], "Spikes", CONTENT_SPIKES, 500, 0.5f, 1.0f, 0.75f);
  act[4].ct_fKillImmersion = 0.5f;
  act[4].ct_iKillDamageType = DMT_SPIKES;

  SetContent(act[5], "Desert heat", CONTENT_AIR, 0, 0, 1.0f, 1.0f);
  SetSwimDamage(act[5], DMT_HEAT, 10, 2.0f);
  act[5].ct_tmSwimDamageDelay = 10;

  // Five points every half second: the ten a second of its name.
  SetContent(act[6], "Lava (-10HP/SEC)", CONTENT_SWIMMABLE_LAVA, 1000, 0, 2.0f, 0.75f);
  SetSwimDamage(act[6], DMT_BURNING, 5, 0.5f);
  SetDrowning(act[6], 0, 1.0f);
}

static_assert(std::size(_astrTransformations) == 46 && std::size(_abrBlendings) == 16 &&
              std::size(_astrIlluminations) == 10 && std::size(_asrSurfaces) == 24 &&
              std::size(_aerEnvironments) == 14);

}  // namespace

void SetupWorldTables(CWorld *pwo) {
  CWorldTables &wt = pwo->GetTables();

  for (size_t i = 0; i < std::size(_astrTransformations); i++) {
    wt.wt_attTransformations[i].tt_strName = _astrTransformations[i];
  }

  for (size_t i = 0; i < std::size(_abrBlendings); i++) {
    const BlendingRow &br = _abrBlendings[i];
    CTextureBlending &tb = wt.wt_atbBlendings[i];
    tb.tb_strName = br.strName;
    tb.tb_ulBlendingType = br.ulFlags;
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
    if (sr.ulFlags != SURFACE_KEEP) st.st_ulFlags = sr.ulFlags;
    st.st_strName = sr.strName;
  }
  // Burning underfoot: 2 points every half second; the delay is the engine's.
  CSurfaceType &stLava = wt.wt_astSurfaces[iSurfaceLava];
  stLava.st_iWalkDamageType = DMT_BURNING;
  stLava.st_fWalkDamageAmount = 2.0f;
  stLava.st_tmWalkDamageFrequency = 0.5f;

  SetupContents(wt.wt_actContents);

  for (size_t i = 0; i < std::size(_aerEnvironments); i++) {
    const EnvironmentRow &er = _aerEnvironments[i];
    CEnvironmentType &et = wt.wt_aetEnvironments[i];
    et.et_strName = er.strName;
    et.et_iType = er.iEAX;
    et.et_fSize = er.fSize;
  }
}
