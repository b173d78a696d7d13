/*
 * Answers what entities ask of each other in play: where they look from and aim at, how much
 * damage counts, and which player a trigger belongs to. The standard records and the damage table
 * are both indexed by body type minus one, so they must keep the same order. Centre messages find
 * their player through the trigger fix-up. The world link globals are plain shared state.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SessionProperties.h>
#include <cmath>

CTString _strWorldLinkGroup;
CPlacement3D _plWorldLinkPlacement(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
// Starts at 0, which is neither WLT_FIXED (1) nor WLT_RELATIVE (2), so no kind is chosen until a
// link sets one.
WorldLinkType _wltWorldLinkType = WorldLinkType(0);
VL_ENUM_DESCRIPTOR(WorldLinkType, {WLT_FIXED, "Fixed"}, {WLT_RELATIVE, "Relative"});
template VL_API void ClearToDefault<WorldLinkType>(WorldLinkType &);

// The standard records have no mass and no offsets.
static EntityInfo _aeiStandard[10] = {
    {.eil_eibtBodyType = EIBT_FLESH}, {.eil_eibtBodyType = EIBT_WATER}, {.eil_eibtBodyType = EIBT_ROCK},
    {.eil_eibtBodyType = EIBT_FIRE},  {.eil_eibtBodyType = EIBT_AIR},   {.eil_eibtBodyType = EIBT_BONES},
    {.eil_eibtBodyType = EIBT_WOOD},  {.eil_eibtBodyType = EIBT_METAL}, {.eil_eibtBodyType = EIBT_ROBOT},
    {.eil_eibtBodyType = EIBT_ICE},
};

// Hands out a pointer into the shared table, not a copy: a write through it changes the record for
// every user of that body type. Rock, 3, gives index 2.
EntityInfo *GetStdEntityInfo(EntityInfoBodyType eibt) {
  if (eibt < EIBT_FLESH || eibt > EIBT_ICE) return nullptr;
  return &_aeiStandard[eibt - 1];
}

void GetEntityInfoPosition(CEntity *pen, const FLOAT *pfOffset, FLOAT3D &vPos) {
  vPos = pen->GetPlacement().pl_PositionVector;
  if (pfOffset == nullptr) return;
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pen->GetPlacement().pl_OrientationAngle);
  // The matrix and vector count from 1 and the plain array from 0, hence j - 1. With no rotation
  // an offset of {0, 2, 0} just adds 2 to vPos(2).
  for (INDEX i = 1; i <= 3; i++) {
    for (INDEX j = 1; j <= 3; j++) vPos(i) += m(i, j) * pfOffset[j - 1];
  }
}

void GetPositionCastRay(CEntity *penSource, CEntity *penTarget, FLOAT3D &vSource, FLOAT3D &vTarget) {
  // The cast is unchecked, so GetEntityInfo must give an EntityInfo or null.
  auto *peiSource = static_cast<EntityInfo *>(penSource->GetEntityInfo());
  auto *peiTarget = static_cast<EntityInfo *>(penTarget->GetEntityInfo());
  GetEntityInfoPosition(penSource, peiSource ? peiSource->eil_afSourceOffset : nullptr, vSource);
  GetEntityInfoPosition(penTarget, peiTarget ? peiTarget->eil_afTargetOffset : nullptr, vTarget);
}

namespace {
// How fully a body takes the four damage types that bodies take unequally; every other type counts fully.
struct DamageStrengths {
  // Full strength is the default, so a row of the table names just the departures from it: flesh
  // has none, and ice takes burning three times over.
  FLOAT fCloseRange = 1;
  FLOAT fDrowning = 1;
  FLOAT fBurning = 1;
  FLOAT fFreezer = 1;
};
// By body type, 1 to 10.
const DamageStrengths _adsBodies[10] = {
    /* flesh */ {},
    /* water */ {.fCloseRange = 0, .fDrowning = 0, .fBurning = 0},
    /* rock */ {.fCloseRange = 0, .fBurning = 0, .fFreezer = 0},
    /* fire */ {.fCloseRange = 0.5f, .fBurning = 0},
    /* air */ {.fCloseRange = 0, .fBurning = 0.5f},
    /* bones */ {.fFreezer = 0},
    /* wood */ {.fFreezer = 0},
    /* metal */ {.fCloseRange = 0, .fBurning = 0, .fFreezer = 0},
    /* robot */ {.fCloseRange = 0.5f, .fBurning = 0.5f, .fFreezer = 0.5f},
    /* ice */ {.fCloseRange = 0.5f, .fBurning = 3, .fFreezer = 0},
};
}  // namespace

FLOAT DamageStrength(EntityInfoBodyType eibt, INDEX dmtType) {
  if (eibt < EIBT_FLESH || eibt > EIBT_ICE) return 1.0f;
  const DamageStrengths &ds = _adsBodies[eibt - EIBT_FLESH];
  switch (dmtType) {
    case DMT_CLOSERANGE: return ds.fCloseRange;
    case DMT_DROWNING: return ds.fDrowning;
    case DMT_BURNING: return ds.fBurning;
    case DMT_FREEZER: return ds.fFreezer;
    default: return 1.0f;
  }
}

// Settings above zero divide the factor, one after the other. With extra strength 0.5, per-player
// strength 0.25 and three players it is 1 / 1.5 / 1.5, about 0.44; tourist difficulty doubles that
// to about 0.89.
FLOAT GetGameDamageMultiplier() {
  FLOAT fFactor = 1.0f;
  const FLOAT fExtra = SP_FLOAT(SP_EXTRA_ENEMY_STRENGTH);
  if (fExtra > 0) fFactor /= 1 + fExtra;
  const FLOAT fPerPlayer = SP_FLOAT(SP_EXTRA_ENEMY_STRENGTH_PER_PLAYER);
  if (fPerPlayer > 0) {
    INDEX ctOthers = _pNetwork->GetPlayersCount() - 1;
    // Without players the count would be -1 and could bring the divisor down to zero, for instance
    // at a per-player strength of 1.
    if (ctOthers < 0) ctOthers = 0;
    fFactor /= 1 + fPerPlayer * ctOthers;
  }
  if (SP_Difficulty() == GD_TOURIST) fFactor *= 2;
  return fFactor;
}

// The player's damage power-up end time, by its property ID.
static constexpr ULONG PLAYER_VALKOR_DAMAGE_ID = (401u << 8) + 0xA2;

FLOAT GetValkorDamageMultiplier(CEntity *pen) {
  if (pen == nullptr || !pen->IsOfClass(vl::names::Player)) return 1.0f;
  const CEntityProperty *pep = pen->PropertyForID(PLAYER_VALKOR_DAMAGE_ID);
  // The type is checked before the value is read as a FLOAT; a missing property or one of another
  // type means no power-up.
  if (pep == nullptr || pep->ep_eptType != CEntityProperty::EPT_FLOAT) return 1.0f;
  return pen->PropertyValue<FLOAT>(pep) > _pTimer->CurrentTick() ? 4.0f : 1.0f;
}

CEntity *FixupCausedToPlayer(CEntity *penThis, CEntity *penCaused, BOOL bWarning) {
  if (penCaused != nullptr && penCaused->IsOfClass(vl::names::Player)) return penCaused;
  if (bWarning && (_pShell->GetINDEX("ent_bReportBrokenChains") || SP_BOOL(SP_QUICK_TEST))) {
    CPrintF(TRANS("WARNING: Triggering chain broken, entity: %s-%s(%s)\n"), penThis->GetName().c_str(),
            penThis->GetDescription().c_str(), penThis->GetClass()->dec_strName);
  }
  const INDEX ctPlayers = CEntity::GetMaxPlayers();
  if (ctPlayers == 0) return nullptr;
  CEntity *penNearest = nullptr;
  FLOAT fNearest = 3.0e38f;
  const FLOAT3D &vThis = penThis->GetPlacement().pl_PositionVector;
  for (INDEX i = 0; i < ctPlayers; i++) {
    CEntity *pen = CEntity::GetPlayerEntity(i);
    if (pen == nullptr) continue;
    FLOAT fDistance = (pen->GetPlacement().pl_PositionVector - vThis).Length();
    // Strictly less, so of two players equally near the one with the lower index wins. If no slot
    // holds a player, the result stays null.
    if (fDistance < fNearest) {
      fNearest = fDistance;
      penNearest = pen;
    }
  }
  return penNearest;
}

// Each angle becomes a half-angle quaternion about one axis: a(1) about the second, a(2) about the
// first, a(3) about the third. The order of the products fixes the order of the turns and cannot
// be swapped.
static FLOATquat3D QuaternionFromAngles(const ANGLE3D &a) {
  const FLOAT h = a(1) / 2, p = a(2) / 2, b = a(3) / 2;
  FLOATquat3D qh(Cos(h), 0, Sin(h), 0), qp(Cos(p), Sin(p), 0, 0), qb(Cos(b), 0, 0, Sin(b));
  return (qh * qp) * qb;
}

CPlacement3D LerpPlacementsPrecise(const CPlacement3D &pl0, const CPlacement3D &pl1, FLOAT fRatio) {
  FLOATquat3D q0 = QuaternionFromAngles(pl0.pl_OrientationAngle);
  FLOATquat3D q1 = QuaternionFromAngles(pl1.pl_OrientationAngle);
  FLOAT fCos = q0 % q1;
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way round.
  if (fCos < 0) {
    q1 = -q1;
    fCos = -fCos;
  }
  FLOAT f0, f1;
  // Spherical weights, unless the rotations nearly agree: then fSin nears zero and the division
  // breaks down, so linear weights serve. Halfway between headings 0 and 90, fCos is 0.707 and
  // both weights are about 0.54.
  if (1 - fCos > 0.001f) {
    const FLOAT fOmega = acosf(fCos);
    const FLOAT fSin = sinf(fOmega);
    f0 = sinf((1 - fRatio) * fOmega) / fSin;
    f1 = sinf(fRatio * fOmega) / fSin;
  } else {
    f0 = 1 - fRatio;
    f1 = fRatio;
  }
  FLOATquat3D q = q0 * f0 + q1 * f1;
  FLOATmatrix3D m;
  q.ToMatrix(m);
  CPlacement3D pl;
  DecomposeRotationMatrixNoSnap(pl.pl_OrientationAngle, m);
  // At the two ends the position is copied, so rounding cannot shift it; the orientation still
  // goes through the quaternion.
  if (fRatio == 0) pl.pl_PositionVector = pl0.pl_PositionVector;
  else if (fRatio == 1) pl.pl_PositionVector = pl1.pl_PositionVector;
  else pl.pl_PositionVector = pl0.pl_PositionVector + (pl1.pl_PositionVector - pl0.pl_PositionVector) * fRatio;
  return pl;
}

FLOAT DistanceTo(CEntity *pen1, CEntity *pen2) {
  return (pen1->GetPlacement().pl_PositionVector - pen2->GetPlacement().pl_PositionVector).Length();
}

void PrintCenterMessage(CEntity *penThis, CEntity *penCaused, const CTString &strMessage, TIME tmLength,
                        MessageSound mssSound) {
  CEntity *penPlayer = FixupCausedToPlayer(penThis, penCaused, TRUE);
  // With no player to show it to, the message goes nowhere.
  if (penPlayer == nullptr) return;
  ECenterMessage eMessage;
  eMessage.strMessage = strMessage;
  eMessage.tmLength = (FLOAT)tmLength;
  eMessage.mssSound = mssSound;
  penPlayer->SendEvent(eMessage);
}

const char *PrintConsole() { return nullptr; }

// The entity's state stack, innermost procedure last.
const char *PrintStack(CEntity *pen) {
  // The text lives in one static string: the returned pointer holds until the next call, and the
  // caller must not free it.
  static CTString strStack;
  strStack = CTString::Format("%s %u:", pen->GetClassName(), pen->en_ulID);
  if (auto *pren = dynamic_cast<CRationalEntity *>(pen)) {
    for (const CStateStackEntry &sse : pren->en_stslStateStack) strStack += CTString::Format(" 0x%08x", (unsigned)sse.sse_slState);
  }
  strStack += "\n";
  return strStack.c_str();
}
