#include <Vorlund/Enemies/Special/CrateBus.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Particles/Particles.h>
#include <Vorlund/World/Light.h>
#include <vector>

// A seat's head texture, "Head texture 01" for seat 0 on; the key goes with the first.
#define VL_HEAD_TEXTURE(i, strNumber)                                                                    \
  VL_PROPERTY_AT(FILENAME, nullptr, 11 + (i), m_afnmHeadTexture, i, "Head texture " strNumber,           \
                 (i) == 0 ? 'H' : (char)0, vl::DefaultColor("Head texture " strNumber), CTFileName(""))

VL_PROPERTIES(CCrateBus,
  VL_PROPERTY(BOOL, 1, m_bActive, "Active", 0, TRUE),
  VL_PROPERTY(FLOAT, 2, m_fExplosionStretch, "Explosion Stretch", 'E', 1.0f),
  VL_PROPERTY(FLOAT, 3, m_fSpare, "", 0, 0.0f),
  VL_PROPERTY(STRING, 4, m_strName, "Name", 'N', CTString("Crate bus")),
  VL_PROPERTY(INDEX, 5, m_iPassengers, "", 0, 0),
  VL_PROPERTY(BOOL, 6, m_bAfterburner, "", 0, FALSE),
  VL_PROPERTY(FLOAT, 7, m_fStretch, "Stretch", 'S', 1.0f),
  VL_HEAD_TEXTURE(0, "01"), VL_HEAD_TEXTURE(1, "02"), VL_HEAD_TEXTURE(2, "03"), VL_HEAD_TEXTURE(3, "04"),
  VL_HEAD_TEXTURE(4, "05"), VL_HEAD_TEXTURE(5, "06"), VL_HEAD_TEXTURE(6, "07"), VL_HEAD_TEXTURE(7, "08"),
  VL_HEAD_TEXTURE(8, "09"), VL_HEAD_TEXTURE(9, "10"), VL_HEAD_TEXTURE(10, "11"), VL_HEAD_TEXTURE(11, "12"),
  VL_HEAD_TEXTURE(12, "13"), VL_HEAD_TEXTURE(13, "14"), VL_HEAD_TEXTURE(14, "15"), VL_HEAD_TEXTURE(15, "16"),
  VL_HEAD_TEXTURE(16, "17"), VL_HEAD_TEXTURE(17, "18"), VL_HEAD_TEXTURE(18, "19"), VL_HEAD_TEXTURE(19, "20"),
  VL_HEAD_TEXTURE(20, "21"), VL_HEAD_TEXTURE(21, "22"), VL_HEAD_TEXTURE(22, "23"), VL_HEAD_TEXTURE(23, "24"))
VL_COMPONENTS(CCrateBus,
  VL_COMPONENT(CLASS, CCrateBus::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(CLASS, CCrateBus::CLASS_PROJECTILE, "EFNMClasses\\Projectile.ecl"),
  VL_COMPONENT(CLASS, CCrateBus::CLASS_SPAWNER_PROJECTILE, "EFNMClasses\\SpawnerProjectile.ecl"),
  VL_COMPONENT(MODEL, CCrateBus::MODEL_BODY, "EFNMModelsMP\\Enemies\\Morvane\\Morvane.mdl"),
  VL_COMPONENT(TEXTURE, CCrateBus::TEXTURE_BODY, "EFNMModelsMP\\Enemies\\Morvane\\Morvane.tex"),
  VL_COMPONENT(MODEL, CCrateBus::MODEL_BUS, "EFNMModelsMP\\CutSequences\\CrateBus\\CrateBus.mdl"),
  VL_COMPONENT(TEXTURE, CCrateBus::TEXTURE_BUS, "EFNMModelsMP\\CutSequences\\CrateBus\\CrateBus.tex"),
  VL_COMPONENT(MODEL, CCrateBus::MODEL_HEAD, "EFNMModelsMP\\Enemies\\Morvane\\Head.mdl"),
  VL_COMPONENT(TEXTURE, CCrateBus::TEXTURE_HEAD, "EFNMModelsMP\\Enemies\\Morvane\\Head.tex"))
VL_STATES(CCrateBus,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitBeforeTrail, 0x01600001),
  VL_STEP(MainLoop, 0x01600002),
  VL_PROCEDURE(Destruction, 0x01600003),
  VL_STEP(WaitVanished, 0x01600004))
VL_CLASS_RECORD(CCrateBus, vl::names::CrateBus, "Thumbnails\\Morvane.tbn")

namespace {

// The seats stand in two columns, a row of two every 2.8 m from the back of the bus.
constexpr FLOAT fSeatColumnX = 1.0f;
constexpr FLOAT fSeatRowStep = 2.8f;
constexpr FLOAT fFirstRowZ = -14.5f;
// Above the seat height a passenger's explosion or its thrown head rises 3 m and a random metre more.
constexpr FLOAT fRiseAboveSeat = 3.0f;
constexpr FLOAT fExplosionHeight = -2.0f;
constexpr INDEX iExplodingSeatStep = 3;  // every third seat explodes
constexpr TIME tmBeforeTrail = 0.1f;
constexpr TIME tmVanished = 2.0f;

// The idle a seated body loops: one of ctAnims animations from iFirst, picked by one of the two draws
// that every seat makes, by the parity of the seat.
struct IdleRow {
  INDEX iFirst;
  ULONG ctAnims;
  INDEX iDraw;
};
constexpr IdleRow aIdles[2] = {
    {.iFirst = 30, .ctAnims = 6, .iDraw = 0},  // even seats: 30 to 35
    {.iFirst = 36, .ctAnims = 8, .iDraw = 1},  // odd seats: 36 to 43
};
constexpr FLOAT fIdlePhaseSpread = 10.0f;

// A passenger's explosion: three effects at one place, in this order.
constexpr BasicEffectType aPassengerBlast[] = {BEF_BOMB, BEF_EXPLOSION_DEBRIS, BEF_EXPLOSION_SMOKE};

// A thrown head: a flesh piece trailing an afterburner and leaving a growing blood stain.
constexpr const char *strDebrisClass = "Classes\\Debris.ecl";
constexpr FLOAT fHeadStainSize = 4.0f;
constexpr FLOAT fHeadSpeed = 60.0f;
constexpr FLOAT fHeadSpin = 200.0f;

// The carrier's afterburner: as old as the level, half size, the default gradient.
constexpr FLOAT tmTrailStart = 0.0f;
constexpr FLOAT fTrailStretch = 0.5f;
constexpr INDEX iTrailGradient = 0;

}  // namespace

FLOAT3D CCrateBus::SeatOffset(INDEX iSeat, FLOAT fHeight, FLOAT fStretch) {
  const FLOAT fX = iSeat % 2 == 0 ? -fSeatColumnX : fSeatColumnX;
  const FLOAT fZ = fSeatRowStep * (FLOAT)(iSeat / 2) + fFirstRowZ;
  return FLOAT3D(fX, fHeight, fZ) * fStretch;
}

// The stretch the bus model took (within the world's range, a stretch that is no number none at all): its
// seats stand there, and a "Stretch" a level gives beyond it would throw the pieces out of any world.
FLOAT CCrateBus::SeatStretch() const { return LimitedStretch(m_fStretch); }

void CCrateBus::Precache() {
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_BOMB);
  PrecacheTexture(TEXTURE_HEAD);
}

void CCrateBus::RenderParticles() {
  if (m_bAfterburner && GetParent() != nullptr) {
    Particles_AfterBurner(GetParent(), tmTrailStart, fTrailStretch, iTrailGradient);
  }
}

CModelObject *CCrateBus::SeatBody(INDEX iSeat) {
  CModelObject *pmoBus = GetModelObject();
  CAttachmentModelObject *pamo = pmoBus != nullptr ? pmoBus->GetAttachmentModel(iSeat) : nullptr;
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

CModelObject *CCrateBus::SeatHead(INDEX iSeat) {
  CModelObject *pmoBody = SeatBody(iSeat);
  CAttachmentModelObject *pamo = pmoBody != nullptr ? pmoBody->GetAttachmentModel(iHeadAttachment) : nullptr;
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

void CCrateBus::SetupPassengers() {
  CModelObject &moBus = *GetModelObject();
  moBus.RemoveAllAttachmentModels();
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) {
    AddAttachmentToModel(this, moBus, iSeat, MODEL_BODY, TEXTURE_BODY, 0, 0, 0);
    CModelObject *pmoBody = SeatBody(iSeat);
    if (pmoBody == nullptr) continue;
    AddAttachmentToModel(this, *pmoBody, iHeadAttachment, MODEL_HEAD, TEXTURE_HEAD, 0, 0, 0);
    CModelObject *pmoHead = SeatHead(iSeat);
    if (pmoHead == nullptr) continue;
    // A texture that cannot be loaded (missing, or outside the data root) leaves the default head on.
    if (!m_afnmHeadTexture[iSeat].IsEmpty()) {
      try {
        pmoHead->mo_toTexture.SetData_t(m_afnmHeadTexture[iSeat]);
      } catch (const CEngineError &err) {
        CPrintF("%s\n", err.what());
      }
    }
    // Both draws for every seat, whichever one its parity reads: the order of the draws is part of the
    // behaviour.
    ULONG aulDraws[2];
    aulDraws[0] = IRnd();
    aulDraws[1] = IRnd();
    const IdleRow &r = aIdles[iSeat % 2];
    pmoBody->PlayAnim(r.iFirst + (INDEX)(aulDraws[r.iDraw] % r.ctAnims), AOF_LOOPING);
    pmoBody->OffsetPhase(-fIdlePhaseSpread * FRnd());
  }
}

// Along the world's axes from the bus, whatever its turn; the effects take its orientation.
void CCrateBus::ExplodePassenger(INDEX iSeat, FLOAT fHeight) {
  CModelObject &moBus = *GetModelObject();
  if (moBus.GetAttachmentModel(iSeat) == nullptr && fHeight >= 0.0f) return;
  RemoveAttachmentFromModel(moBus, iSeat);
  m_iPassengers--;
  const FLOAT fRise = FRnd();
  CPlacement3D plBlast = GetPlacement();
  plBlast.pl_PositionVector += SeatOffset(iSeat, fHeight + fRiseAboveSeat + fRise, SeatStretch());
  ESpawnEffect eSpawn;
  eSpawn.vStretch = FLOAT3D(m_fExplosionStretch, m_fExplosionStretch, m_fExplosionStretch);
  eSpawn.colMuliplier = 0xFFFFFFFFu;
  for (BasicEffectType bet : aPassengerBlast) {
    eSpawn.betType = bet;
    CreateEntity(plBlast, CLASS_BASIC_EFFECT)->Initialize(eSpawn);
  }
}

void CCrateBus::ThrowHead(INDEX iSeat) {
  const FLOAT fStretch = SeatStretch();
  const FLOAT fRise = FRnd();
  const CPlacement3D plHead(GetPlacement().pl_PositionVector +
                                SeatOffset(iSeat, fStretch + fRiseAboveSeat + fRise, fStretch),
                            ANGLE3D(0, 0, 0));
  // A level without a debris class that can be made loses this head, not the rest of the destruction.
  CEntity *penHead = nullptr;
  try {
    penHead = GetWorld()->CreateEntity_t(plHead, CTFileName(strDebrisClass));
  } catch (const CEngineError &err) {
    CPrintF(TRANS("%s: the head of seat %d is not thrown: %s\n"), m_strName.c_str(), (int)iSeat, err.what());
    return;
  }
  ESpawnDebris eSpawn = ComponentDebris(this, MODEL_HEAD, TEXTURE_HEAD, fStretch);
  eSpawn.Eeibt = EIBT_FLESH;
  eSpawn.dptParticles = DPT_AFTERBURNER;
  eSpawn.betStain = BEF_BLOODSTAINGROW;
  eSpawn.fDustStretch = fHeadStainSize;
  penHead->Initialize(eSpawn);
  // Each draw in its own statement: the order of the draws is part of the behaviour.
  FLOAT3D vSpeed;
  vSpeed(1) = FRnd() - 0.5f;
  vSpeed(2) = 0.25f + 0.75f * FRnd();
  vSpeed(3) = FRnd() - 0.5f;
  ANGLE3D aSpin;
  aSpin(1) = FRnd() - 0.5f;
  aSpin(2) = FRnd() - 0.5f;
  aSpin(3) = FRnd() - 0.5f;
  if (auto *penMovable = dynamic_cast<CMovableEntity *>(penHead)) {
    penMovable->LaunchAsFreeProjectile(vSpeed * fHeadSpeed, nullptr);
    penMovable->SetDesiredRotation(aSpin * fHeadSpin);
  }
}

void CCrateBus::BlowApart() {
  for (CEntity *penChild : std::vector<CEntity *>(en_apenChildren)) penChild->SendEvent(ERangeModelDestruction());
  CModelObject &moBus = *GetModelObject();
  // A seat whose head could not be thrown is emptied all the same.
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat++) {
    ThrowHead(iSeat);
    RemoveAttachmentFromModel(moBus, iSeat);
  }
  for (INDEX iSeat = 0; iSeat < ctSeats; iSeat += iExplodingSeatStep) ExplodePassenger(iSeat, fExplosionHeight);
  SwitchToEditorModel();
}

BOOL CCrateBus::Main(const CEntityEvent &__eeInput) {
  if (m_bActive) {
    InitAsModel();
  } else {
    InitAsEditorModel();
  }
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  SetModel(MODEL_BUS);
  SetModelMainTexture(TEXTURE_BUS);
  m_bAfterburner = FALSE;
  SetupPassengers();
  GetModelObject()->StretchModel(FLOAT3D(m_fStretch, m_fStretch, m_fStretch));
  ModelChangeNotify();
  return vl::WaitFor(*this, tmBeforeTrail, stWaitBeforeTrail);
}

// Only the timer: an EStop this early is lost. The carrier's positions are kept from then on.
BOOL CCrateBus::WaitBeforeTrail(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    if (GetParent() != nullptr) Particles_AfterBurner_Prepare(GetParent());
    return vl::WaitForEvents(*this, stMainLoop);
  });
}

// Takes every event, its own start included.
BOOL CCrateBus::MainLoop(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<EStop>()) {
    Jump(stDestruction, TRUE, EVoid());
  } else if (__eeInput.Is<EActivate>()) {
    SwitchToModel();
    m_bActive = TRUE;
  } else if (__eeInput.Is<EDeactivate>()) {
    SwitchToEditorModel();
    m_bActive = FALSE;
  } else if (__eeInput.Is<EEnvironmentStart>()) {
    m_bAfterburner = TRUE;
  }
  return TRUE;
}

BOOL CCrateBus::Destruction(const CEntityEvent &__eeInput) {
  BlowApart();
  return vl::WaitFor(*this, tmVanished, stWaitVanished);
}

BOOL CCrateBus::WaitVanished(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, [&] {
    Destroy();
    return vl::Done(*this);
  });
}
