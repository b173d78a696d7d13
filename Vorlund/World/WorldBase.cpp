/*
 * Answers the engine's numbered queries for a world brush and supplies the class and world hooks
 * registered with it. Force and mirror numbers split into a standard range, answered from
 * constants, and a slot range, forwarded to the marker entity linked there; fog, haze and gradient
 * numbers go to slots alone. An unset slot gets a fallback answer. World init fills the world's
 * tables, which the tick hook then rewrites from the game time and the settings controller, so the
 * tables have to exist before the first tick. Console functions walk the current world's entities
 * and report on them.
 */
#include <Vorlund/World/WorldBase.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/WorldTables.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <Engine/Entities/EntityStatistics.h>
#include <Engine/Render/Color.h>
#include <Engine/Shell/Shell.h>
#include <Engine/World/Mapping.h>
#include <cmath>
#include <vector>

// The id bases leave room for one id per slot of a group: ten gravity slots from 0x0A end at 0x13,
// right before the fog slots at 0x14. A group that grows has to keep clear of the base that
// follows it.
VL_PROPERTIES(CWorldBase,
  VL_PROPERTY(STRING, 0x01, m_strName, "Name", 'N', "World Base"),
  VL_PROPERTY(STRING, 0x03, m_strDescription, "", 0, ""),
  VL_PROPERTY(BOOL, 0x02, m_bZoning, "Zoning", 'Z', FALSE),
  VL_PROPERTY(BOOL, 0x04, m_bBackground, "Background", 'B', FALSE),
  VL_PROPERTY(BOOL, 0x05, m_bAnchored, "Anchored", 'A', FALSE),
  VL_PROPERTY_ARRAY(ENTITYPTR, 0x0A, m_apenGravity, "Gravity", 'G', 10, nullptr),
  VL_PROPERTY_ARRAY(ENTITYPTR, 0x14, m_apenFog, "Fog", 'F', 10, nullptr),
  VL_PROPERTY_ARRAY(ENTITYPTR, 0x1E, m_apenHaze, "Haze", 'H', 5, nullptr),
  VL_PROPERTY_ARRAY(ENTITYPTR, 0x28, m_apenMirror, "Mirror", 'M', 5, nullptr),
  VL_PROPERTY_ARRAY(ENTITYPTR, 0x32, m_apenGradient, "Gradient", 'R', 20, nullptr),
  VL_PROPERTY_FLAGS(ClasificationBits, 0x50, m_cbClassificationBits, "Clasification bits", 'C', 0u),
  VL_PROPERTY_FLAGS(VisibilityBits, 0x51, m_vbVisibilityBits, "Visibility bits", 'V', 0u),
  VL_PROPERTY(FLOAT, 0x63, m_fOpacity, "Opacity", 0, 1.0f))
VL_NO_COMPONENTS(CWorldBase)
VL_STATES(CWorldBase, VL_PROCEDURE(Main, 1))

CAnimObject LightningColorAnim;
CTextureObject _toSimpleModelShadow;

namespace {

struct StandardForce {
  CTString sf_strName;
  CForceStrength sf_fsGravity;
};

// "Normal E" points along -X and "Normal W" along +X.
// The normal gravities pull at 30 toward a speed of 70.
CForceStrength Normal(const FLOAT3D &vDirection) {
  return {.fs_vDirection = vDirection, .fs_fAcceleration = 30, .fs_fVelocity = 70};
}
// Only the direction is given, so acceleration and speed take the type's defaults. It has to stay
// above the table that copies it, because objects in one file are initialised in the order of
// their definitions.
const CForceStrength fsNone = {.fs_vDirection = FLOAT3D(1, 0, 0)};
// The position in the table is the force number, so reordering rows would change the gravity of
// whatever refers to them by number. Number 4, for example, is the pull along -X.
const StandardForce _asfStandardForces[CWorldBase::ctStandardForces] = {
    {"Normal D", Normal(FLOAT3D(0, -1, 0))}, {"Normal U", Normal(FLOAT3D(0, 1, 0))},
    {"Normal N", Normal(FLOAT3D(0, 0, -1))}, {"Normal S", Normal(FLOAT3D(0, 0, 1))},
    {"Normal E", Normal(FLOAT3D(-1, 0, 0))}, {"Normal W", Normal(FLOAT3D(1, 0, 0))},
    {"ZeroG", fsNone},                       {"Unused", fsNone},
    {"Unused", fsNone},                      {"Unused", fsNone},
};

// Every index is checked at both ends: the engine's numbers come from level data.
template <size_t ct> CEntity *Slot(const CEntityPointer (&apen)[ct], INDEX i) {
  // The bound comes from the array's own type, so it follows the declared size of each group. The
  // cast keeps the comparison signed.
  if (i < 0 || i >= (INDEX)ct) return nullptr;
  return apen[i].ep_pen;
}

// Whether a property offset is that of one of the group's slots.
template <size_t ct> BOOL IsSlotOfGroup(const CWorldBase &wb, const CEntityPointer (&apen)[ct], SLONG slOffset) {
  // Turns the group's place in this object into an offset that can be compared with the
  // property's. The distance into the group must not be negative, must end before the array does
  // and must be a whole number of slots: with 8-byte slots, 16 is slot 2, while 12 falls inside
  // slot 1 and fails.
  const SLONG slGroup = (SLONG)(reinterpret_cast<const UBYTE *>(apen) - reinterpret_cast<const UBYTE *>(&wb));
  const SLONG slInGroup = slOffset - slGroup;
  return slInGroup >= 0 && slInGroup < (SLONG)sizeof(apen) && slInGroup % (SLONG)sizeof(CEntityPointer) == 0;
}

// The engine layer keeps no shadow caches yet; once CEntity offers UncacheShadowsForGradient, this
// reaches it without a change here.
template <class E> void UncacheShadowsOfGradient(E &en, INDEX iGradient) {
  // The check has to sit in a template: only for a type that depends on E does a missing member
  // make the condition false instead of stopping the compilation.
  if constexpr (requires { en.UncacheShadowsForGradient(iGradient); }) en.UncacheShadowsForGradient(iGradient);
}

const CTString &MarkerNotSet() {
  // The name getters return references, so the text lives in a static that outlasts the call.
  static const CTString strNotSet("Marker not set");
  return strNotSet;
}

// The animation is started only after its data is loaded. AnimateWorldTextures later moves its
// start time to that of the current flash, so the start made here is just the initial one.
void WorldBase_OnInitClass() {
  InitParticles();
  try {
    _toSimpleModelShadow.SetData_t(CTFILENAME("Textures\\Effects\\Shadow\\SimpleModelShadow.tex"));
    LightningColorAnim.SetData_t(CTFILENAME("Animations\\Lightning.ani"));
  } catch (const CEngineError &err) {
    // One message for both loads, the lightning animation's failure included.
    FatalError(TRANS("Cannot load shadow texture: \n%s"), err.what());
  }
  LightningColorAnim.PlayAnim(0, AOF_NORESTART);
}

// The shadow texture and the lightning animation stay until the library goes.
void WorldBase_OnEndClass() { CloseParticles(); }

}  // namespace


// ---- texture animation

namespace {

// Times and strengths from a save may be anything: what is no number, or beyond what the conversion
// takes, gives 0.
UBYTE ByteOf(DOUBLE x) { return x > -9.2e18 && x < 9.2e18 ? (UBYTE)(((SQUAD)x) & 0xFF) : 0; }
// The byte fills the three colour channels and alpha stays full: 0x80 gives 0x808080FF. The casts
// come before the shifts, since a byte promoted to int and shifted by 24 could run into the sign
// bit.
COLOR Grey(UBYTE ub) { return ((COLOR)ub << 24) | ((COLOR)ub << 16) | ((COLOR)ub << 8) | 0xFF; }
// The colour stays white and the byte becomes the alpha: 0x80 gives 0xFFFFFF80.
COLOR White(UBYTE ub) { return 0xFFFFFF00 | ub; }

// Blend modes that take a computed strength: alpha blends fade white, additive ones grey.
void SetBlendStrength(CTextureBlending &tb, UBYTE ub) {
  // The mask leaves just the mode of the blending type. A row of another mode keeps the colour it
  // has.
  switch (tb.tb_ulBlendingType & TBT_MODE_MASK) {
    case TBT_ALPHA: tb.tb_colMultiply = White(ub); break;
    case TBT_ADD: tb.tb_colMultiply = Grey(ub); break;
    default: break;
  }
}

// Offsets gained per second: the U speeds go to rows 1 to 7, the V speeds to rows 37 to 45. Each
// speed times the 600-second time wrap is a whole number, 75 for the slowest, so the wrap shifts a
// scroll by whole units.
const FLOAT _afScrollU[7] = {0.125f, 0.25f, 0.5f, 1, 2, 4, 8};
const FLOAT _afScrollV[9] = {0.125f, 0.25f, 0.5f, 1, 2, 4, 8, 16, 32};
// A water row sways its U offset on a sine and its V offset on a cosine: each at its speed in degrees a
// second, its swing divided by its divisor.
struct WaterRow {
  INDEX iRow = 0;
  FLOAT fSpeedU = 0;
  // Divisors default to 1 so that a row which leaves one out still divides by something valid.
  FLOAT fDivisorU = 1;
  FLOAT fSpeedV = 0;
  FLOAT fDivisorV = 1;
};
// The sway grows from row to row: row 11 moves U by 1/30 either way, row 15 by a whole unit.
const WaterRow _awrWater[5] = {
    {.iRow = 11, .fSpeedU = 22, .fDivisorU = 30, .fSpeedV = 26, .fDivisorV = 35},
    {.iRow = 12, .fSpeedU = 32, .fDivisorU = 10, .fSpeedV = 22, .fDivisorV = 15},
    {.iRow = 13, .fSpeedU = 15, .fDivisorU = 7, .fSpeedV = 25, .fDivisorV = 8},
    {.iRow = 14, .fSpeedU = 32, .fDivisorU = 3, .fSpeedV = 22, .fDivisorV = 3},
    {.iRow = 15, .fSpeedU = 15, .fDivisorU = 1, .fSpeedV = 25, .fDivisorV = 1},
};

}  // namespace

// The strength follows from the two times alone, with nothing remembered between frames. With a
// start of 10 and a stop of 20 it is 0.5 at 11, 1 from 12 to 20, 0.5 at 21 and 0 from 22 on. While
// both times lie in the future it stays 0.
void PlateBlendColor(CWorld *pwo, INDEX iBlend, TIME tmStart, TIME tmStop, BOOL bPulsate) {
  const TIME tm = _pTimer->CurrentTick();
  DOUBLE fStrength;
  if (tm <= tmStop) {
    if (tm <= tmStart) fStrength = 0;
    else if (tm <= tmStart + 2) fStrength = (tm - tmStart) / 2;
    else fStrength = 1;
  } else {
    fStrength = tm < tmStop + 2 ? 1 - (tm - tmStop) / 2 : 0;
  }
  // Maps the sine onto 0 to 1, so the pulse can only lower the strength. The phase counts from
  // tmStart, where the pulse stands at 0.5.
  const DOUBLE fPulse = bPulsate ? Sin((ANGLE)((tm - tmStart) * 720)) * 0.5 + 0.5 : 1.0;
  SetBlendStrength(pwo->GetTables().wt_atbBlendings[iBlend], ByteOf(fStrength * fPulse * 255));
}

// Until the start has passed the row keeps its colour, unlike in PlateBlendColor, which writes a
// strength of 0 during that time.
void MorphRoomBlendColor(CWorld *pwo, INDEX iBlend, TIME tmStart) {
  const TIME tm = _pTimer->CurrentTick();
  if (tm <= tmStart) return;
  // Once steady the pulse is gone, however long ago the morph began.
  if (tm >= tmStart + 10) {
    SetBlendStrength(pwo->GetTables().wt_atbBlendings[iBlend], 255);
    return;
  }
  // The weight of the steady part grows from 0 to 1 while that of the pulse shrinks. At 5 seconds
  // a pulse of 0.5 gives 0.5 * 0.5 + 0.5 = 0.75, about 191 of 255.
  const DOUBLE fSteady = (tm - tmStart) / 10;
  const DOUBLE tmD = tm - tmStart;
  // The -90 starts the sine at its lowest point, so the pulse begins at 0. The factor in brackets
  // grows from 1 to 5 and quickens the cycles; at 5 seconds the angle is 5 * 90 * 3 - 90 = 1260
  // degrees, where the pulse is 0.5.
  const DOUBLE fPulse = Sin((ANGLE)(tmD * 90 * (tmD / 10 * 4 + 1) - 90)) * 0.5 + 0.5;
  SetBlendStrength(pwo->GetTables().wt_atbBlendings[iBlend], ByteOf(((1 - fSteady) * fPulse + fSteady) * 255));
}

// The row numbers below are fixed and have to match the layout of the tables. Rows that depend on
// the settings controller come last, because the function returns early when there is none.
void AnimateWorldTextures(CWorld *pwo) {
  CWorldTables &wt = pwo->GetTables();
  // The wrap is done in double precision before narrowing. A float below 600 resolves well under a
  // millisecond, whereas at 100000 seconds its steps would be about 8 milliseconds and the motion
  // would turn jerky.
  const FLOAT t = (FLOAT)std::fmod(_pTimer->GetLerpedCurrentTick(), 600.0);

  // Elements 4 and 5 are the U and V offsets. The other elements of the scrolling rows are left as
  // they are.
  for (INDEX i = 0; i < 7; i++) wt.wt_attTransformations[1 + i].tt_afMapping[4] = t * _afScrollU[i];
  for (INDEX i = 0; i < 9; i++) wt.wt_attTransformations[37 + i].tt_afMapping[5] = t * _afScrollV[i];

  CMappingDefinitionUI mdui;
  for (INDEX i = 0; i < 9; i++) {
    // The speed doubles with each step, from 8 degrees a second at i = 0 to 2048 at i = 8. Row 17
    // + i turns one way and row 27 + i the other.
    const FLOAT k = (FLOAT)(8 << i);
    // Both axes get the same angle, which turns the texture without skewing it.
    mdui.mdui_aURotation = mdui.mdui_aVRotation = t * k;
    CMappingDefinition::FromUI(mdui, wt.wt_attTransformations[17 + i].tt_afMapping);
    mdui.mdui_aURotation = mdui.mdui_aVRotation = t * -k;
    CMappingDefinition::FromUI(mdui, wt.wt_attTransformations[27 + i].tt_afMapping);
  }

  for (const WaterRow &wr : _awrWater) {
    // The angles are in degrees, so a speed of 22 completes one sway in about 16 seconds.
    wt.wt_attTransformations[wr.iRow].tt_afMapping[4] = Sin(wr.fSpeedU * t) / wr.fDivisorU;
    wt.wt_attTransformations[wr.iRow].tt_afMapping[5] = Cos(wr.fSpeedV * t) / wr.fDivisorV;
  }

  // The absolute value folds the lower half waves upward, which gives one peak a second: 1 at t =
  // 0.5 and 0 at whole seconds.
  const FLOAT fPulse = std::fabs(Sin(180 * t));
  wt.wt_atbBlendings[4].tb_colMultiply = Grey(ByteOf(fPulse * 255));
  wt.wt_atbBlendings[5].tb_colMultiply = White(ByteOf(fPulse * 255));
  wt.wt_atbBlendings[6].tb_colMultiply = Grey(ByteOf(fPulse * 255));
  // Unlike the three rows above, this one does not fade out: its alpha moves between 127 and 255.
  wt.wt_atbBlendings[7].tb_colMultiply = White(ByteOf(255 * (0.5f + 0.5f * fPulse)));

  CWorldSettingsController *pwsc = GetWSC(pwo->GetBackgroundViewer());
  // Without a controller, rows 8 to 15 are not written and keep their last colours.
  if (pwsc == nullptr) return;
  const FLOAT fStorm = pwsc->GetStormFactor();
  wt.wt_atbBlendings[8].tb_colMultiply = LerpColor(pwsc->m_colSkyBlendFrom, pwsc->m_colSkyBlendTo, fStorm);
  COLOR colShade = LerpColor(pwsc->m_colSkyShadeFrom, pwsc->m_colSkyShadeTo, fStorm);
  // A start of exactly -1 means no flash. Otherwise the shared animation is set to the flash's
  // start, so that the frame read next belongs to the time passed since then. The frame number
  // itself serves as a colour, is scaled by the flash strength and is added to the storm shade.
  if (pwsc->m_tmFlashStart != -1.0f) {
    LightningColorAnim.ao_tmAnimStart = pwsc->m_tmFlashStart;
    const COLOR colFlash = (COLOR)LightningColorAnim.GetFrame();
    colShade = AddColors(colShade, MulColors(colFlash, Grey(ByteOf(pwsc->m_fFlashStrength * 255))));
  }
  wt.wt_atbBlendings[9].tb_colMultiply = colShade;
  // With a stop time this far off, the row stays at full strength once it has risen. The four
  // plate rows after it have real stop times and pulse.
  PlateBlendColor(pwo, 10, pwsc->m_tmPlatesAppear, 1000000, FALSE);
  PlateBlendColor(pwo, 11, pwsc->m_tmPlate1On, pwsc->m_tmPlate1Off, TRUE);
  PlateBlendColor(pwo, 12, pwsc->m_tmPlate2On, pwsc->m_tmPlate2Off, TRUE);
  PlateBlendColor(pwo, 13, pwsc->m_tmPlate3On, pwsc->m_tmPlate3Off, TRUE);
  PlateBlendColor(pwo, 14, pwsc->m_tmPlate4On, pwsc->m_tmPlate4Off, TRUE);
  MorphRoomBlendColor(pwo, 15, pwsc->m_tmMorphRoomOn);
}

// ---- console functions

namespace {

// A pointer does not fit the shell's INDEX here, so the current world is the engine's.
CWorld *ConsoleWorld() { return _pwoCurrentWorld; }

// Lives only during one dump; the static destructor takes whatever a throw left behind.
std::vector<CEntityStatistics> WorldStatistics;

// Gathers one entry per name, writes the entries as a text table and empties the list again.
// Entities whose FillEntityStatistics returns false are left out, and the rows keep the order in
// which their names were first met.
void MakeWorldStatistics() {
  CWorld *pwo = ConsoleWorld();
  if (pwo == nullptr) {
    CPrintF("No current world.\n");
    return;
  }
  pwo->ForEachEntity([&](CEntity *pen) {
    CEntityStatistics es;
    if (!pen->FillEntityStatistics(&es)) return;
    const INDEX c = es.es_ctCount;
    // An entity's figures are per unit, so they are multiplied by its count before they are added.
    // Two entities of one name, each with a count of 3 and a score of 10, end as a count of 6 and
    // a score of 60.
    for (CEntityStatistics &esOld : WorldStatistics) {
      if (esOld.es_strName == es.es_strName) {
        esOld.es_ctCount += c;
        esOld.es_ctAmmount += es.es_ctAmmount * c;
        esOld.es_fValue += c * es.es_fValue;
        esOld.es_iScore += es.es_iScore * c;
        return;
      }
    }
    // The first entry of a name is turned into totals as well, so that later additions are in the
    // same terms.
    es.es_ctAmmount *= c;
    es.es_fValue *= c;
    es.es_iScore *= c;
    WorldStatistics.push_back(es);
  });

  const CTFileName fnm = CTString("Temp\\Statistics.txt");
  CTFileStream strm;
  try {
    strm.Create_t(fnm);
    strm.PutLine_t(CTString::Format("%-40s: %8s %8s %10s %10s", "name", "count", "ammount", "health", "score").c_str());
    for (const CEntityStatistics &es : WorldStatistics) {
      strm.PutLine_t(CTString::Format("%-40s: %8d %8d %10g %10d", es.es_strName.c_str(), es.es_ctCount, es.es_ctAmmount,
                              (double)es.es_fValue, es.es_iScore)
                         .c_str());
    }
    // Closing inside the try means that a failure at this last step is reported in place of the
    // success message.
    strm.Close_t();
    CPrintF("Dumped to '%s'\n", fnm.c_str());
  } catch (const CEngineError &err) {
    CPrintF("Error: %s\n", err.what());
  }
  // Reached on both paths, so the stream is also closed after a write that failed midway. Clearing
  // the list keeps these totals out of the next dump.
  strm.Close();
  WorldStatistics.clear();
}

// The engine's brushes hold one level of detail and keep no optimisation state, so visiting them is
// all there is to do.
void ReoptimizeAllBrushes() {
  CWorld *pwo = ConsoleWorld();
  if (pwo == nullptr) {
    CPrintF("No current world.\n");
    return;
  }
  CPrintF("All brushes reoptimized.\n");
}

// Looks the property up by name, so an entity can be read without its class definition. Null means
// it has no property of that name; T has to fit the property's type.
template <class T> T *PropertyOf(CEntity *pen, const char *strName) {
  CEntityProperty *pep = pen->PropertyForName(strName);
  return pep != nullptr ? &pen->PropertyValue<T>(pep) : nullptr;
}

// An entity without this property yields an empty string, so the result can go straight into a
// message.
CTString NameOf(CEntity *pen) {
  CTString *pstr = PropertyOf<CTString>(pen, "Name");
  return pstr != nullptr ? *pstr : CTString();
}

// Reads the world and prints what it finds, but corrects nothing.
void DoLevelSafetyChecks() {
  CPrintF("\n****  BEGIN Level safety checking  ****\n\n");
  CWorld *pwo = ConsoleWorld();
  if (pwo == nullptr) {
    CPrintF("Error - no current world.\n");
    return;
  }
  CPrintF("STEP 1 - Checking model holders...\n");
  pwo->ForEachEntity([&](CEntity *pen) {
    if (!pen->IsOfClass(vl::names::ModelHolder2)) return;
    CEntityPointer *ppenDestruction = PropertyOf<CEntityPointer>(pen, "Destruction");
    // A holder whose class lacks the property is reported just like one whose pointer is unset.
    if (ppenDestruction != nullptr && ppenDestruction->ep_pen != nullptr) return;
    const FLOAT3D &v = pen->GetPlacement().pl_PositionVector;
    CPrintF("  model holder '%s' at (%2.2f, %2.2f, %2.2f) has no destruction\n", NameOf(pen).c_str(), v(1), v(2),
            v(3));
  });
  CPrintF("STEP 2 - Checking sound holders...\n");
  pwo->ForEachEntity([&](CEntity *pen) {
    if (!pen->IsOfClass(vl::names::SoundHolder)) return;
    CTString *pstrSound = PropertyOf<CTString>(pen, "Sound");
    if (pstrSound == nullptr || !(*pstrSound == "Sounds\\Default.wav")) return;
    const FLOAT3D &v = pen->GetPlacement().pl_PositionVector;
    CPrintF("  sound holder '%s' at (%2.2f, %2.2f, %2.2f) has default sound!\n", NameOf(pen).c_str(), v(1), v(2),
            v(3));
  });
  CPrintF("STEP 3 - Checking other important entities...\n");
  // GetWSC goes through the world's background viewer, so a missing viewer leads to the error as
  // surely as a viewer without a controller.
  if (GetWSC(pwo->GetBackgroundViewer()) != nullptr) {
    CPrintF("\n  OK! World settings controller exists!\n");
  } else {
    CPrintF("\n  ERROR! World settings controller does not exist (or isn't connected to the background viewer)!\n");
  }
  CPrintF("\n****  END Level safety checking  ****\n");
}

// The tables first, then the console functions that inspect the world.
void WorldBase_OnWorldInit(CWorld *pwo) {
  SetupWorldTables(pwo);
  // The function pointers are passed as void pointers, so the compiler cannot compare them with
  // the declared signatures. Text and function have to be changed together.
  _pShell->DeclareSymbol("user void MakeWorldStatistics(void);", (void *)&MakeWorldStatistics);
  _pShell->DeclareSymbol("user void ReoptimizeAllBrushes(void);", (void *)&ReoptimizeAllBrushes);
  _pShell->DeclareSymbol("user void DoLevelSafetyChecks(void);", (void *)&DoLevelSafetyChecks);
}

}  // namespace

VL_CLASS_RECORD(CWorldBase, vl::names::WorldBase, "Thumbnails\\WorldBase.tbn",
                .dec_OnInitClass = &WorldBase_OnInitClass,
                .dec_OnEndClass = &WorldBase_OnEndClass,
                .dec_OnWorldInit = &WorldBase_OnWorldInit,
                .dec_OnWorldTick = &AnimateWorldTextures)

CEntity *CWorldBase::GravitySlot(INDEX i) const { return Slot(m_apenGravity, i); }
CEntity *CWorldBase::FogSlot(INDEX i) const { return Slot(m_apenFog, i); }
CEntity *CWorldBase::HazeSlot(INDEX i) const { return Slot(m_apenHaze, i); }
CEntity *CWorldBase::MirrorSlot(INDEX i) const { return Slot(m_apenMirror, i); }
CEntity *CWorldBase::GradientSlot(INDEX i) const { return Slot(m_apenGradient, i); }

FLOAT CWorldBase::GetOpacity() { return m_fOpacity; }

// The base class accounts for its own part, so only the members added here are counted, plus the
// text lengths, which sizeof does not reflect.
SLONG CWorldBase::GetUsedMemory() {
  SLONG slUsed = CEntity::GetUsedMemory() + (SLONG)(sizeof(CWorldBase) - sizeof(CEntity));
  return slUsed + m_strName.Length() + m_strDescription.Length();
}

// The engine's zoning event makes the brush zoning and anchored; nothing else is handled or passed on.
BOOL CWorldBase::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_slEvent != EVENTCODE_EStartZoning) return FALSE;
  SetFlags(GetFlags() | ENF_ZONING);
  // The property is set along with the flag because Main derives the flags from the properties; a
  // flag set alone would be cleared the next time Main runs.
  m_bZoning = TRUE;
  SetFlags(GetFlags() | ENF_ANCHORED);
  m_bAnchored = TRUE;
  return TRUE;
}

const CTString &CWorldBase::GetName() const { return m_strName; }
const CTString &CWorldBase::GetDescription() const { return m_strDescription; }

// Decides by the offset which group the property belongs to and then tests the target's class,
// derived classes included. Gravity slots take two kinds of entity. A property outside the five
// groups is left to the base class, but a null target is refused before that.
BOOL CWorldBase::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  if (penTarget == nullptr) return FALSE;
  if (IsSlotOfGroup(*this, m_apenGradient, slPropertyOffset)) {
    return penTarget->IsDerivedFromClass(vl::names::GradientMarker);
  }
  if (IsSlotOfGroup(*this, m_apenGravity, slPropertyOffset)) {
    return penTarget->IsDerivedFromClass(vl::names::GravityMarker) ||
           penTarget->IsDerivedFromClass(vl::names::GravityRouter);
  }
  if (IsSlotOfGroup(*this, m_apenMirror, slPropertyOffset)) {
    return penTarget->IsDerivedFromClass(vl::names::MirrorMarker);
  }
  if (IsSlotOfGroup(*this, m_apenFog, slPropertyOffset)) return penTarget->IsDerivedFromClass(vl::names::FogMarker);
  if (IsSlotOfGroup(*this, m_apenHaze, slPropertyOffset)) return penTarget->IsDerivedFromClass(vl::names::HazeMarker);
  return CEntity::IsTargetValid(slPropertyOffset, penTarget);
}

// ---- forces

const CTString &CWorldBase::GetForceName(INDEX iForce) {
  static const CTString strEmpty;
  if (iForce >= 0 && iForce < ctStandardForces) return _asfStandardForces[iForce].sf_strName;
  // Force 12, for example, is gravity slot 2. The marker is asked for its own force number 0, not
  // for the number used by the brush.
  if (iForce >= ctStandardForces && iForce < ctStandardForces + ctGravities) {
    CEntity *penGravity = GravitySlot(iForce - ctStandardForces);
    return penGravity != nullptr ? penGravity->GetForceName(0) : MarkerNotSet();
  }
  return strEmpty;
}

// Standard forces act the same everywhere, so the point matters only to a marker. The field's
// strength is zeroed for them while its direction is left alone.
void CWorldBase::GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) {
  if (iForce >= 0 && iForce < ctStandardForces) {
    fsGravity = _asfStandardForces[iForce].sf_fsGravity;
    fsField.fs_fAcceleration = 0.0f;
    fsField.fs_fVelocity = 0.0f;
    return;
  }
  // Negative numbers are sorted out before the subtraction, which could overflow for the lowest
  // values.
  CEntity *penGravity = iForce >= 0 ? GravitySlot(iForce - ctStandardForces) : nullptr;
  if (penGravity != nullptr) {
    penGravity->GetForce(0, vPoint, fsGravity, fsField);
    return;
  }
  // An unset slot or a number out of range gets the fallback: along +X at the normal strength.
  fsGravity.fs_vDirection = FLOAT3D(1, 0, 0);
  fsGravity.fs_fAcceleration = 30.0f;
  fsGravity.fs_fVelocity = 70.0f;
  fsField.fs_fAcceleration = 0.0f;
  fsField.fs_fVelocity = 0.0f;
}

CEntity *CWorldBase::GetForceController(INDEX iForce) {
  // Standard forces have no controller, so numbers below 10 give null, as an unset slot does.
  CEntity *penGravity = iForce >= ctStandardForces ? GravitySlot(iForce - ctStandardForces) : nullptr;
  return penGravity != nullptr ? penGravity->GetForceController(0) : nullptr;
}

// The fallback of CWorldBase::GetForce is not applied here, so the caller has to start with usable
// records.
void GetStdForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) {
  if (iForce >= 0 && iForce < CWorldBase::ctStandardForces) fsGravity = _asfStandardForces[iForce].sf_fsGravity;
}

// ---- fog, haze, mirrors, gradients
// The markers fill the records; their names are their own names.

const CTString &CWorldBase::GetFogName(INDEX iFog) {
  static const CTString strEmpty;
  if (iFog < 0 || iFog >= ctFogs) return strEmpty;
  CEntity *penFog = FogSlot(iFog);
  return penFog != nullptr ? penFog->GetName() : MarkerNotSet();
}

// On FALSE the record is left as it was, whether the slot is unset or the number is out of range.
// GetFogName counts the slots in the same way.
BOOL CWorldBase::GetFog(INDEX iFog, CFogParameters &fpFog) {
  CEntity *penFog = FogSlot(iFog);
  if (penFog == nullptr) return FALSE;
  penFog->GetFog(0, fpFog);
  return TRUE;
}

const CTString &CWorldBase::GetHazeName(INDEX iHaze) {
  static const CTString strEmpty;
  if (iHaze < 0 || iHaze >= ctHazes) return strEmpty;
  CEntity *penHaze = HazeSlot(iHaze);
  return penHaze != nullptr ? penHaze->GetName() : MarkerNotSet();
}

BOOL CWorldBase::GetHaze(INDEX iHaze, CHazeParameters &hpHaze, FLOAT3D &vViewDir) {
  CEntity *penHaze = HazeSlot(iHaze);
  if (penHaze == nullptr) return FALSE;
  // The view direction is handed on unchanged, and the marker is asked for its haze number 0.
  penHaze->GetHaze(0, hpHaze, vViewDir);
  return TRUE;
}

const CTString &CWorldBase::GetMirrorName(INDEX iMirror) {
  static const CTString strEmpty;
  static const CTString astrStandard[8] = {"std mirror 1", "std mirror 2", "std mirror 3", "std mirror 4",
                                           "std mirror 5", "std mirror 6", "std mirror 7", "std mirror 8"};
  // Mirror 0 matches neither range and gets the empty name. Mirror 8 is the last standard name and
  // mirror 11 is slot 2.
  if (iMirror >= 1 && iMirror < iFirstMirrorSlot) return astrStandard[iMirror - 1];
  if (iMirror >= iFirstMirrorSlot && iMirror < iFirstMirrorSlot + ctMirrors) {
    CEntity *penMirror = MirrorSlot(iMirror - iFirstMirrorSlot);
    return penMirror != nullptr ? penMirror->GetName() : MarkerNotSet();
  }
  return strEmpty;
}

BOOL CWorldBase::GetMirror(INDEX iMirror, CMirrorParameters &mpMirror) {
  if (iMirror >= 1 && iMirror < iFirstMirrorSlot) {
    // For a standard mirror just the kind is set; the other members keep what the caller put
    // there.
    mpMirror.mp_iKind = CMirrorParameters::MPT_MIRROR;
    return TRUE;
  }
  CEntity *penMirror = iMirror >= iFirstMirrorSlot ? MirrorSlot(iMirror - iFirstMirrorSlot) : nullptr;
  if (penMirror == nullptr) return FALSE;
  penMirror->GetMirror(0, mpMirror);
  return TRUE;
}

// Names count slots from 0; the engine's gradient numbers count from 1, 0 meaning none.
const CTString &CWorldBase::GetGradientName(INDEX iGradient) {
  static const CTString strEmpty;
  if (iGradient < 0 || iGradient >= ctGradients) return strEmpty;
  CEntity *penGradient = GradientSlot(iGradient);
  return penGradient != nullptr ? penGradient->GetName() : MarkerNotSet();
}

// Gradient 3 is slot 2, whose name is GetGradientName(2). Gradient 0 finds no marker and gives
// FALSE.
BOOL CWorldBase::GetGradient(INDEX iGradient, CGradientParameters &gpGradient) {
  CEntity *penGradient = iGradient >= 1 ? GradientSlot(iGradient - 1) : nullptr;
  if (penGradient == nullptr) return FALSE;
  // The marker's own answer is passed on, so a linked marker can still report that it has no
  // gradient.
  return penGradient->GetGradient(0, gpGradient);
}

void CWorldBase::UncacheGradientShadows(CEntity *penGradientMarker) {
  for (INDEX i = 0; i < ctGradients; i++) {
    // The loop does not stop at the first match, because one marker may sit in several slots. The
    // slot index is raised by one to give the engine's gradient number. A null argument would
    // match each empty slot.
    if (GradientSlot(i) == penGradientMarker) UncacheShadowsOfGradient(*this, i + 1);
  }
}

// A bit set in either property is set in the result, so the two can be told apart only while they
// use different bits.
ULONG CWorldBase::GetVisTweaks() { return m_cbClassificationBits | m_vbVisibilityBits; }

// Makes the entity a brush; the three entity flags follow the three properties each time it runs.
BOOL CWorldBase::Main(const CEntityEvent &__eeInput) {
  InitAsBrush();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_BRUSH_SOLID);
  if (m_bZoning) {
    // This assignment replaces the old text before anything is appended, so running Main again
    // does not lengthen it. Zoning and anchored without background gives "zoning anchored".
    m_strDescription = "zoning";
    SetFlags(GetFlags() | ENF_ZONING);
  } else {
    m_strDescription = "non zoning";
    SetFlags(GetFlags() & ~ENF_ZONING);
  }
  if (m_bBackground) {
    m_strDescription += " background";
    SetFlags(GetFlags() | ENF_BACKGROUND);
  } else {
    SetFlags(GetFlags() & ~ENF_BACKGROUND);
  }
  if (m_bAnchored) {
    m_strDescription += " anchored";
    SetFlags(GetFlags() | ENF_ANCHORED);
  } else {
    SetFlags(GetFlags() & ~ENF_ANCHORED);
  }
  return TRUE;
}
