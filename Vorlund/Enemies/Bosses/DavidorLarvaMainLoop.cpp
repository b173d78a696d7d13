// The larva boss's start-up, its main loop under the common enemy's, its idling and its death chain,
// and the small operations the common enemy asks of it.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/Steps.h>
#include <Vorlund/Enemies/Bosses/DavidorLarva.h>
#include <Vorlund/Enemies/Bosses/DavidorLarvaCharger.h>
#include <Vorlund/Enemies/Framework/NavigationMarker.h>
#include <initializer_list>

namespace {

// The flags Main gives the entity: it slides along what blocks it, can be pushed, and keeps
// upright by gravity.
constexpr ULONG ulPhysics = EPF_ONBLOCK_SLIDE | EPF_MOVABLE | EPF_HASLUNGS | EPF_ABSOLUTETRANSLATE | EPF_PUSHABLE |
                            EPF_ORIENTEDBYGRAVITY;
// Pins the sums of the engine's flags: if a flag's definition changes, the build stops here
// instead of the larva quietly moving or colliding differently.
static_assert(ulPhysics == 0x200002A5 && ECF_MODEL == 0x00037C02);
constexpr ULONG ulLoopAnim = AOF_LOOPING | AOF_SMOOTHCHANGE;
// Not looped, so the model holds the last frame until another animation is played, and asking for
// the one already running does not start it over.
constexpr ULONG ulOnceAnim = AOF_NORESTART | AOF_SMOOTHCHANGE;
static_assert(ulLoopAnim == 10 && ulOnceAnim == 12);
constexpr ULONG ulOneShot = SOF_3D;
// A looped sound ends when its channel is given another: the chirp begun in Triggered on m_soVoice
// runs until Die plays the death sound on that same channel.
constexpr ULONG ulChirp = SOF_3D | SOF_LOOP;
static_assert(ulOneShot == 2 && ulChirp == 3);

constexpr TIME tmSetUp = 0.05;
constexpr TIME tmApproachStep = 0.05;
constexpr TIME tmFirstTicks = 0.5;
constexpr TIME tmIdle = 0.5;
constexpr FLOAT fFirstMarkerReach = 5.0f;
constexpr FLOAT fDensity = 2000.0f;
// Close to the largest single-precision value, so that a wanted speed is reached at once, with no
// visible speeding up or slowing down.
constexpr FLOAT fInstant = 3e38f;
constexpr INDEX ctDeathExplosions = 8;
constexpr INDEX ctFleshPieces = 8;

const EntityInfo eiLarva = {
  .eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 1e10f, .eil_afSourceOffset = {0, -1, 0}, .eil_afTargetOffset = {0, -1.5f, 0}};

// The attachment tree, built in this order: where each model hangs (body attachment, then the path
// below it), what it is, and whether it is mirrored (the right arm and its gun).
struct AttachmentRow {
  // The last number is the attachment to add and those before it lead to its parent, so a path
  // needs at least one number. The list does not own its numbers; they live as long as the table
  // because each row is initialised in place. A row assigned from a temporary list would be left
  // pointing at nothing.
  std::initializer_list<INDEX> ar_aiPath;
  SLONG ar_slModel;
  SLONG ar_slTexture;
  bool ar_bMirrored;
};
using L = CDavidorLarva;
// A parent's row has to stand before its children's: Main skips a row whose parent is not there
// yet. The gun's row, for example, needs the arm's above it, and the shot's row needs both.
const AttachmentRow aarTree[] = {
  {.ar_aiPath = {L::ATT_LEFT_ARM}, .ar_slModel = L::MODEL_ARM, .ar_slTexture = L::TEXTURE_ARM, .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_LEFT_ARM, L::ATT_GUN}, .ar_slModel = L::MODEL_PLASMA_GUN, .ar_slTexture = L::TEXTURE_PLASMA_GUN,
   .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_RIGHT_ARM}, .ar_slModel = L::MODEL_ARM, .ar_slTexture = L::TEXTURE_ARM, .ar_bMirrored = true},
  {.ar_aiPath = {L::ATT_RIGHT_ARM, L::ATT_GUN}, .ar_slModel = L::MODEL_PLASMA_GUN, .ar_slTexture = L::TEXTURE_PLASMA_GUN,
   .ar_bMirrored = true},
  {.ar_aiPath = {L::ATT_BACK_LASER}, .ar_slModel = L::MODEL_BACK_ARMS, .ar_slTexture = L::TEXTURE_BODY, .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_SHELL}, .ar_slModel = L::MODEL_LARVA, .ar_slTexture = L::TEXTURE_LARVA, .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_SHELL, L::ATT_BEAM}, .ar_slModel = L::MODEL_BEAM, .ar_slTexture = L::TEXTURE_BEAM, .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_SHELL, L::ATT_ENERGY_BEAMS}, .ar_slModel = L::MODEL_ENERGY_BEAMS,
   .ar_slTexture = L::TEXTURE_ENERGY_BEAMS, .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_SHELL, L::ATT_FLARE}, .ar_slModel = L::MODEL_FLARE, .ar_slTexture = L::TEXTURE_FLARE,
   .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_LEFT_ARM, L::ATT_GUN, L::ATT_SHOT}, .ar_slModel = L::MODEL_SHOT, .ar_slTexture = L::TEXTURE_SHOT,
   .ar_bMirrored = false},
  {.ar_aiPath = {L::ATT_RIGHT_ARM, L::ATT_GUN, L::ATT_SHOT}, .ar_slModel = L::MODEL_SHOT, .ar_slTexture = L::TEXTURE_SHOT,
   .ar_bMirrored = false},
};

// The model the path leads to below mo; none where a step of it is missing.
CModelObject *ModelAt(CModelObject &mo, const INDEX *piFirst, const INDEX *piEnd) {
  // An empty path gives mo itself, which is how Main finds the parent of a one-number path. For an
  // arm's gun Main passes just the arm's number and gets the arm's model back.
  CModelObject *pmo = &mo;
  for (const INDEX *pi = piFirst; pi != piEnd && pmo != nullptr; ++pi) {
    CAttachmentModelObject *pamo = pmo->GetAttachmentModel(*pi);
    pmo = pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
  }
  return pmo;
}

// Every model of the tree grows by the factor, keeping what it was stretched to (the mirrored arms).
void StretchRelative(CModelObject &mo, FLOAT f) {
  // A list of models still to do takes the place of recursion. The order of the visits does not
  // matter, as each model is stretched from its own value alone.
  std::vector<CModelObject *> apmo = {&mo};
  while (!apmo.empty()) {
    CModelObject *pmo = apmo.back();
    apmo.pop_back();
    // StretchSingleModel sets the stretch and does not multiply it, hence the product with the old
    // value: a mirrored arm at (-1, 1, 1) with factor 2 becomes (-2, 2, 2) and stays mirrored.
    pmo->StretchSingleModel(pmo->mo_Stretch * f);
    for (CAttachmentModelObject &amo : pmo->mo_lhAttachments) apmo.push_back(&amo.amo_moModelObject);
  }
}

// The main loop's wait: what each event it takes does.
struct LoopRow {
  SLONG lr_slEvent;
  void (CDavidorLarva::*lr_pAction)(const CEntityEvent &);
};
// FightWait takes the first row whose code matches, so an event code needs one row. All reminders
// share a single code and are told apart by their value in OnReminder.
const LoopRow alrFight[] = {
  {EVENTCODE_EBegin, &CDavidorLarva::OnBegin},
  {ELarvaArmDestroyed::Code, &CDavidorLarva::OnArmDestroyed},
  {ELarvaRechargePose::Code, &CDavidorLarva::OnRechargePose},
  {EReminder::Code, &CDavidorLarva::OnReminder},
  {EDeath::Code, &CDavidorLarva::OnDeath},
};

// The reminders by their value; any other value is taken and does nothing.
struct ReminderRow {
  CDavidorLarva::Reminder rr_iValue;
  void (CDavidorLarva::*rr_pAction)();
};
constexpr ReminderRow arrReminders[] = {
  {CDavidorLarva::REMINDER_RECHARGE_TICK, &CDavidorLarva::RechargeTick},
  {CDavidorLarva::REMINDER_LASER_RAYS, &CDavidorLarva::LaserRaysDue},
  {CDavidorLarva::REMINDER_LASER_EXPLOSIONS, &CDavidorLarva::LaserExplosionsDue},
  {CDavidorLarva::REMINDER_LASER_OFF, &CDavidorLarva::LaserOff},
  {CDavidorLarva::REMINDER_PROXIMITY_TICK, &CDavidorLarva::ProximityTick},
  {CDavidorLarva::REMINDER_POSE_TAKEN, &CDavidorLarva::PoseTaken},
  {CDavidorLarva::REMINDER_POSE_LEFT, &CDavidorLarva::PoseLeft},
  {CDavidorLarva::REMINDER_LASER_DEPLOYED, &CDavidorLarva::LaserDeployed},
};

// The finale's blasts around the body, in units of the stretch: three cannon blasts above and a rocket's
// at its feet. The heights are the single-precision values just above 4.2 and 6.1.
struct FinaleBlast {
  FLOAT3D fb_vOffset;
  BasicEffectType fb_betType;
};
const FinaleBlast afbFinale[] = {
  {FLOAT3D(0, 2.9f, 1.5f), BEF_CANNON},
  {FLOAT3D(-1, 4.2000003f, -1.5f), BEF_CANNON},
  {FLOAT3D(1, 6.1000004f, 0.1f), BEF_CANNON},
  {FLOAT3D(0, 0, 0), BEF_ROCKET},
};

}  // namespace

// ---- the small operations

void CDavidorLarva::Precache() {
  CEnemyBase::Precache();
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_ROCKET);
  PrecacheClass(CLASS_BASIC_EFFECT, BEF_CANNON);
  PrecacheClass(CLASS_BLOOD_SPRAY, -1);
  PrecacheClass(CLASS_PROJECTILE, PRT_LARVA_TAIL);
  PrecacheClass(CLASS_PROJECTILE, PRT_LARVA_PLASMA);
  // Relies on the numbering of the resources: from MODEL_LARVA to TEXTURE_FLARE each model is
  // followed directly by its texture. A number put in between would shift the pairs.
  for (SLONG sl = MODEL_LARVA; sl <= TEXTURE_FLARE; sl += 2) {
    PrecacheModel(sl);
    PrecacheTexture(sl + 1);
  }
  PrecacheModel(MODEL_ARM);
  PrecacheTexture(TEXTURE_ARM);
  PrecacheModel(MODEL_PLASMA_GUN);
  PrecacheTexture(TEXTURE_PLASMA_GUN);
  // Precached without a texture of its own, since it wears TEXTURE_BODY, as do the three debris
  // models below.
  PrecacheModel(MODEL_BACK_ARMS);
  for (SLONG sl : {MODEL_BODY_DEBRIS, MODEL_TAIL_DEBRIS1, MODEL_TAIL_DEBRIS2}) PrecacheModel(sl);
  PrecacheModel(MODEL_FLESH);
  PrecacheTexture(TEXTURE_FLESH);
  PrecacheModel(MODEL_SHOT);
  PrecacheTexture(TEXTURE_SHOT);
  PrecacheModel(MODEL_BODY);
  PrecacheTexture(TEXTURE_BODY);
  // The sounds too must stay numbered without gaps; one added outside this range needs its own
  // call.
  for (SLONG sl = SOUND_FIRE_PLASMA; sl <= SOUND_DEPLOY_LASER; sl++) PrecacheSound(sl);
}

// Editor only: the walk starts on a navigation marker and heals at a floor charger.
BOOL CDavidorLarva::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) {
  // The editor names the property by its offset in the object, so the two targets are recognised
  // by their members' offsets and all others are left to the base class.
  if (slPropertyOffset == (SLONG)offsetof(CDavidorLarva, m_penGridMarker)) {
    return vl::OfClass<CNavigationMarker>(penTarget) != nullptr;
  }
  if (slPropertyOffset == (SLONG)offsetof(CDavidorLarva, m_penRecharger)) {
    return vl::OfClass<CDavidorLarvaCharger>(penTarget) != nullptr;
  }
  return CMovableModelEntity::IsTargetValid(slPropertyOffset, penTarget);
}

// All larvae share this one constant table. The cast only meets the function's return type, and
// callers may read through the pointer but not write.
void *CDavidorLarva::GetEntityInfo() { return const_cast<EntityInfo *>(&eiLarva); }

CTString CDavidorLarva::GetPlayerKillDescription(const CTString &strPlayerName, const EDeath &) {
  CTString str;
  str.PrintF(TRANS("Davidor larva reduced %s to pulp."), strPlayerName.c_str());
  return str;
}

const CTFileName &CDavidorLarva::GetComputerMessageName() const {
  // Static because a reference to it is returned: the name must outlive the call.
  static const CTFileName fnm("DataMP\\Messages\\Enemies\\DavidorLarva.txt");
  return fnm;
}

void CDavidorLarva::EnemyPostInit() {
  // The parameters are the distance at which the sound fades out, the distance within which it is
  // at full volume, the volume and the pitch. The guns, the tail and an arm's loss carry to 600,
  // the voice only to 150.
  for (CSoundObject *pso : {&m_soLeftGun, &m_soRightGun, &m_soTail, &m_soArm}) pso->Set3DParameters(600.0f, 150.0f, 2.0f, 1.0f);
  m_soVoice.Set3DParameters(150.0f, 50.0f, 2.0f, 1.0f);
  m_soLaser.Set3DParameters(300.0f, 200.0f, 3.0f, 1.0f);
}

// Tests just that both targets are set, not what they are; their class is checked in IsTargetValid
// and, for the charger, again in Recharger.
BOOL CDavidorLarva::MarkersValid() {
  if (m_penGridMarker == nullptr) {
    WarningMessage("First DavidorLarva marker not set! Destroying Larva...\n");
    return FALSE;
  }
  if (m_penRecharger == nullptr) {
    WarningMessage("DavidorLarva Recharger target not set! Destroying Larva...\n");
    return FALSE;
  }
  return TRUE;
}

// Null when the target is unset or is of another class, so callers have to test the result.
CDavidorLarvaCharger *CDavidorLarva::Recharger() const { return vl::OfClass<CDavidorLarvaCharger>(m_penRecharger.ep_pen); }

// ---- start-up

BOOL CDavidorLarva::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  SetPhysicsFlags(ulPhysics);
  SetCollisionFlags(ECF_MODEL);
  SetFlags(GetFlags() | ENF_ALIVE);
  en_fDensity = fDensity;

  CModelObject &mo = *GetModelObject();
  SetModel(MODEL_BODY);
  SetModelMainTexture(TEXTURE_BODY);
  for (const AttachmentRow &ar : aarTree) {
    const INDEX *piPath = ar.ar_aiPath.begin();
    // The path without its last number leads to the parent; the last number is the place on that
    // parent where the new model hangs.
    CModelObject *pmoParent = ModelAt(mo, piPath, ar.ar_aiPath.end() - 1);
    if (pmoParent == nullptr) continue;
    const INDEX iAttachment = *(ar.ar_aiPath.end() - 1);
    AddAttachmentToModel(this, *pmoParent, iAttachment, ar.ar_slModel, ar.ar_slTexture, 0, 0, 0);
    CAttachmentModelObject *pamo = pmoParent->GetAttachmentModel(iAttachment);
    // A stretch of -1 along x turns the left-hand model into its mirror image.
    if (pamo != nullptr && ar.ar_bMirrored) pamo->amo_moModelObject.StretchSingleModel(FLOAT3D(-1, 1, 1));
  }
  // Has to follow the whole tree: models added later would keep their original size, and the
  // mirroring above sets the stretch outright, so it would undo a size given earlier.
  StretchRelative(mo, m_fStretch);

  // Scaled once, here, with the stretch the larva starts with. At a stretch of 2 the left gun sits
  // at (-6.16, 6.4, -0.32); the right gun differs only in the sign of x.
  m_vLeftGunOffset = FLOAT3D(-3.08f, 3.2f, -0.16f) * m_fStretch;
  m_vRightGunOffset = FLOAT3D(3.08f, 3.2f, -0.16f) * m_fStretch;
  m_vTailOffset = FLOAT3D(0, 1.76f, -0.22f) * m_fStretch;

  m_bBoss = TRUE;
  m_fWalkSpeed = 0.0f;
  m_aWalkRotateSpeed = 100.0f;
  m_fAttackRunSpeed = 7.5f;
  m_aAttackRotateSpeed = 100.0f;
  m_fStopDistance = m_fMinDistFromPlayer;
  m_fBlowUpLimit = 100.0f;
  m_iDebrisCount = 0;
  m_fWoundThreshold = 0.0f;
  m_iScore = 750000;
  m_sptSprayType = SPT_BLOOD;
  m_fAttackDistance = 100.0f;
  m_fCloseDistance = 0.0f;
  m_fAttackFireTime = 0.5f;
  m_fCloseFireTime = 0.5f;
  en_fAcceleration = en_fDeceleration = fInstant;

  // The current and the maximum health start equal. The damage stages are shares of the maximum,
  // so it must be set before any hit is taken.
  SetHealth(m_fLarvaHealth);
  m_fMaxHealth = m_fLarvaHealth;
  // ReceiveDamage takes a larva that is neither active nor losing an arm for a dying one and
  // ignores the hit, so this must be true for the fight.
  m_bLarvaActive = TRUE;
  m_bArmDestroying = FALSE;
  m_bLaserDeployed = FALSE;
  // Unhurt from the first tick: the check below comes a tick later.
  m_bInvulnerable = TRUE;

  // Comes after the last change to the model and its stretch, so that the engine takes note of the
  // finished shape.
  ModelChangeNotify();
  StandingAnim();
  return vl::WaitFor(*this, tmSetUp, stAwaitSetUp);
}

BOOL CDavidorLarva::AwaitSetUp(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stCheckMarkers); }

BOOL CDavidorLarva::CheckMarkers(const CEntityEvent &__eeInput) {
  m_bInvulnerable = TRUE;
  // ApproachTest uses the grid marker without testing it, so a larva lacking a target has to go
  // before the walk can begin.
  if (!MarkersValid()) {
    Destroy();
    return vl::Done(*this);
  }
  return vl::WaitForEvents(*this, stWaitForTrigger);
}

// Dormant: damage, sight and sounds come to nothing until the trigger.
BOOL CDavidorLarva::WaitForTrigger(const CEntityEvent &__eeInput) {
  vl::OnEvent<ETrigger>(*this, __eeInput, stTriggered);
  return TRUE;
}

BOOL CDavidorLarva::Triggered(const CEntityEvent &__eeInput) {
  PlaySound(m_soVoice, SOUND_CHIRP, ulChirp);
  return vl::GoOn(*this, stApproachTest);
}

// The walk to the first grid marker; PreMoving lands it there.
BOOL CDavidorLarva::ApproachTest(const CEntityEvent &__eeInput) {
  // Test and step alternate every 0.05 seconds until the marker is near: at a distance of 5.2
  // another step follows, while at exactly 5 the larva has arrived.
  const FLOAT fDistance = (GetPlacement().pl_PositionVector - m_penGridMarker->GetPlacement().pl_PositionVector).Length();
  if (fDistance > fFirstMarkerReach) return vl::WaitFor(*this, tmApproachStep, stApproachStep);
  return vl::GoOn(*this, stArrived);
}

BOOL CDavidorLarva::ApproachStep(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stApproachTest, [&] { MoveToGridMarker(m_penGridMarker); });
}

BOOL CDavidorLarva::Arrived(const CEntityEvent &__eeInput) {
  // From here on hits count; until now ReceiveDamage turned back at this flag.
  m_bInvulnerable = FALSE;
  Jump(stLarvaMainLoop, TRUE, EVoid());
  return TRUE;
}

// ---- the main loop: the lowest wait, under the common enemy's main loop

BOOL CDavidorLarva::LarvaMainLoop(const CEntityEvent &__eeInput) {
  AcquirePlayer();
  // A sent event is queued and delivered later, so it finds the wait below already standing. The
  // wait's table has no row for it: it is meant for the common enemy's loop that OnBegin calls.
  SendEvent(EReconsiderBehavior());
  GetModelObject()->PlayAnim(ANIM_FIGHT, ulLoopAnim);
  // The first of two independent chains of reminders, for recharging and for proximity; both first
  // come due after half a second.
  SpawnReminder(this, tmFirstTicks, REMINDER_RECHARGE_TICK);
  SpawnReminder(this, tmFirstTicks, REMINDER_PROXIMITY_TICK);
  return vl::WaitForEvents(*this, stFightWait);
}

BOOL CDavidorLarva::FightWait(const CEntityEvent &__eeInput) {
  for (const LoopRow &lr : alrFight) {
    if (lr.lr_slEvent != __eeInput.ee_slEvent) continue;
    (this->*lr.lr_pAction)(__eeInput);
    return TRUE;
  }
  // FALSE leaves the event untaken, whereas a matching row above reports it as handled even if its
  // action chose to do nothing.
  return FALSE;
}

CModelObject *CDavidorLarva::BackLaser() {
  CAttachmentModelObject *pamo = GetModelObject()->GetAttachmentModel(ATT_BACK_LASER);
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

// The wait's start, and the end of an arm's loss: armless, the back laser unfolds first.
void CDavidorLarva::OnBegin(const CEntityEvent &) {
  // Runs again after each arm's loss, because ArmGone sends EBegin. After the first loss one arm
  // is still active and this is skipped; after the second the laser unfolds, and the reminder
  // arrives when the animation has ended. Without a back laser model no reminder is sent and
  // LaserDeployed is not reached from here.
  if (!m_bLeftArmActive && !m_bRightArmActive) {
    if (CModelObject *pmo = BackLaser()) {
      pmo->PlayAnim(ANIM_LASER_UNFOLD, ulOnceAnim);
      SpawnReminder(this, pmo->GetAnimLength(ANIM_LASER_UNFOLD), REMINDER_LASER_DEPLOYED);
    }
    PlaySound(m_soLeftGun, SOUND_DEPLOY_LASER, ulOneShot);
  }
  // FALSE asks for the common enemy's own loop, not for a version replaced in a derived class.
  // This wait stays beneath it and gets the events that the loop leaves untaken.
  Call(CEnemyBase::stMainLoop, FALSE, EVoid());
}

void CDavidorLarva::OnArmDestroyed(const CEntityEvent &ee) {
  // Kept in a member because DestroyArm is called with an empty event, and FinalBlast needs the
  // arm again several waits later.
  m_iArmDestroyed = ee.As<ELarvaArmDestroyed>().iArm;
  Call(stDestroyArm, TRUE, EVoid());
}

void CDavidorLarva::PlayBodyAnimThenRemind(INDEX iAnim, INDEX iReminder) {
  CModelObject &mo = *GetModelObject();
  mo.PlayAnim(iAnim, ulOnceAnim);
  // Timed by the animation's own length, so the reminder marks its end and a new animation of
  // another length needs no change here.
  SpawnReminder(this, mo.GetAnimLength(iAnim), iReminder);
}

void CDavidorLarva::OnRechargePose(const CEntityEvent &ee) {
  const INDEX iPose = ee.As<ELarvaRechargePose>().iPose;
  // m_bRechargePose turns only when the animation's reminder arrives. A request for the pose
  // already held does nothing, and neither does a request to leave while the pose is still being
  // taken.
  if (iPose == 1 && !m_bRechargePose) PlayBodyAnimThenRemind(ANIM_TAKE_RECHARGE_POSE, REMINDER_POSE_TAKEN);
  if (iPose == 0 && m_bRechargePose) PlayBodyAnimThenRemind(ANIM_LEAVE_RECHARGE_POSE, REMINDER_POSE_LEFT);
}

void CDavidorLarva::OnReminder(const CEntityEvent &ee) {
  const INDEX iValue = ee.As<EReminder>().iValue;
  for (const ReminderRow &rr : arrReminders) {
    if (rr.rr_iValue == iValue) (this->*rr.rr_pAction)();
  }
}

// A death no procedure above took (one that came while an arm was lost) still ends the larva.
void CDavidorLarva::OnDeath(const CEntityEvent &ee) { Jump(stDie, TRUE, ee); }

void CDavidorLarva::LaserRaysDue() {
  if (m_bLarvaActive && m_bLaserDeployed) FireLaserRays();
  // Sent even if nothing was fired, as when an arm is being lost, so the chain still reaches
  // LaserOff and clears both laser flags. From the rays to that point it takes 0.35 + 0.75 = 1.1
  // seconds.
  SpawnReminder(this, 0.35f, REMINDER_LASER_EXPLOSIONS);
}

void CDavidorLarva::LaserExplosionsDue() {
  if (m_bLarvaActive) SpawnLaserExplosions();
  SpawnReminder(this, 0.75f, REMINDER_LASER_OFF);
}

void CDavidorLarva::LaserOff() { m_bLeftLaserOn = m_bRightLaserOn = FALSE; }

void CDavidorLarva::PoseTaken() {
  m_bRechargePose = TRUE;
  GetModelObject()->PlayAnim(ANIM_HOLD_RECHARGE_POSE, ulLoopAnim);
}

void CDavidorLarva::PoseLeft() {
  m_bRechargePose = FALSE;
  GetModelObject()->PlayAnim(ANIM_FIGHT, ulLoopAnim);
}

void CDavidorLarva::LaserDeployed() {
  if (CModelObject *pmo = BackLaser()) pmo->PlayAnim(ANIM_LASER_DEPLOYED, ulLoopAnim);
  // LaserRaysDue fires nothing while this is false, so the rays wait for the unfolding to finish.
  m_bLaserDeployed = TRUE;
}

// ---- the replaced states of the common enemy

BOOL CDavidorLarva::BeIdle(const CEntityEvent &__eeInput) {
  CheckTargetSwitch();
  return vl::WaitFor(*this, tmIdle, stIdleFirstWait);
}

BOOL CDavidorLarva::IdleFirstWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stIdleLoop); }

// Has no way out of its own: every half second it looks for a player and asks for the behaviour to
// be reconsidered, and it lasts until a state beneath it takes an event and moves on.
BOOL CDavidorLarva::IdleLoop(const CEntityEvent &__eeInput) {
  AcquirePlayer();
  SendEvent(EReconsiderBehavior());
  return vl::WaitFor(*this, tmIdle, stIdleWait);
}

BOOL CDavidorLarva::IdleWait(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stIdleLoop); }

// This and Hit return to their caller at once, so neither holds up the fight with a wait or an
// animation.
BOOL CDavidorLarva::BeWounded(const CEntityEvent &__eeInput) { return vl::Done(*this); }
BOOL CDavidorLarva::Hit(const CEntityEvent &__eeInput) { return vl::Done(*this); }

// ---- death: eight explosions, the finale, then the common enemy's death

BOOL CDavidorLarva::Die(const CEntityEvent &__eeInput) {
  const EDeath &eDeath = vl::InitEvent<EDeath>(__eeInput);
  // The event does not last beyond this step, so the inflictor is kept for Finale, which builds a
  // new death event from it.
  m_penDeathInflictor = eDeath.eLastDamage.penInflictor;
  // With no arm being lost, this makes ReceiveDamage ignore further hits. It also keeps laser
  // reminders still under way from firing rays or spawning explosions.
  m_bLarvaActive = FALSE;
  m_iExplosionsLeft = ctDeathExplosions;
  PlaySound(m_soVoice, SOUND_DEATH, ulOneShot);
  m_soLaser.Stop();
  return vl::GoOn(*this, stDeathExplosions);
}

BOOL CDavidorLarva::DeathExplosions(const CEntityEvent &__eeInput) {
  // The count is tested before it is lowered: 8 down to 1 give eight explosions, and 0 goes on to
  // the finale. With waits of 0.35 to 0.4 seconds the finale comes 2.8 to 3.2 seconds after the
  // death began.
  if (m_iExplosionsLeft-- <= 0) return vl::GoOn(*this, stFinale);
  DeathExplosion();
  return vl::WaitFor(*this, 0.35f + 0.05f * FRnd(), stDeathExplosionWait);
}

BOOL CDavidorLarva::DeathExplosionWait(const CEntityEvent &__eeInput) {
  return vl::OnTimer(*this, __eeInput, stDeathExplosions);
}

void CDavidorLarva::DeathExplosion() {
  ShakeWorld((FLOAT)_pTimer->CurrentTick(), 0.5f, FALSE);
  // Each draw in its own statement: their order is part of the behaviour.
  const FLOAT r1 = FRnd();
  const FLOAT r2 = FRnd();
  const FLOAT r3 = FRnd();
  const FLOAT r4 = FRnd();
  // Around the raised body centre, up to 1 sideways and 1.5 up or down, all times the stretch.
  // Draws of 0.5 hit the centre exactly; a first draw of 0 gives -1 along x. The blast's size runs
  // from 0.7 to 1.4 times the stretch.
  const FLOAT3D vAt = GetPlacement().pl_PositionVector +
                      FLOAT3D(2 * r1 - 1, 3 * r2 - 1.5f + BODY_LIFT, 2 * r3 - 1) * m_fStretch;
  SpawnBlast(CPlacement3D(vAt, ANGLE3D(0, 0, 0)), BEF_CANNON, (0.7f * r4 + 0.7f) * m_fStretch);
}

BOOL CDavidorLarva::Finale(const CEntityEvent &__eeInput) {
  DeathFinale();
  // Carries over just the inflictor; the other fields keep what a new event starts with.
  EDeath eDeath;
  eDeath.eLastDamage.penInflictor = m_penDeathInflictor;
  SendBeam(FALSE);
  if (m_penLarvaDeathTarget != nullptr) {
    SendToTarget(m_penLarvaDeathTarget, EET_TRIGGER, FixupCausedToPlayer(this, m_penEnemy, TRUE));
  }
  // FALSE is essential: it enters the common enemy's death itself, where TRUE would allow the
  // larva's own Die to be chosen again and restart the explosions.
  Jump(CEnemyBase::stDie, FALSE, eDeath);
  return TRUE;
}

void CDavidorLarva::DeathFinale() {
  const FLOAT s = m_fStretch;
  ShakeWorld((FLOAT)_pTimer->CurrentTick(), 2.0f, FALSE);
  const FLOAT3D vPos = GetPlacement().pl_PositionVector;
  for (const FinaleBlast &fb : afbFinale) {
    // The offsets follow the world's axes and do not turn with the larva. At a stretch of 2 the
    // first blast is 5.8 above its position and 3 along z, at size 4.
    SpawnBlast(CPlacement3D(vPos + fb.fb_vOffset * s, ANGLE3D(0, 0, 0)), fb.fb_betType, 2 * s);
  }

  m_vDebrisSpeed = FLOAT3D(0, 15, 0);
  CPlacement3D plDebris = GetPlacement();
  plDebris.pl_PositionVector(2) += BODY_LIFT;
  // Sets what the debris spawned afterwards has in common, so it must come before the first piece.
  Debris_Begin(EIBT_FLESH, DPT_BLOODTRAIL, BEF_BLOODSTAIN, 1.0f, m_vDebrisSpeed, en_vCurrentTranslationAbsolute, 5.0f,
               2.0f, 0xFFFFFF00);
  struct Piece {
    SLONG slModel;
    FLOAT3D vRotation;
  };
  const Piece apcBody[] = {{MODEL_BODY_DEBRIS, FLOAT3D(45, 230, 0)},
                               {MODEL_TAIL_DEBRIS1, FLOAT3D(15, 130, 0)},
                               {MODEL_TAIL_DEBRIS2, FLOAT3D(145, 30, 0)}};
  FLOAT3D vSpeed = m_vDebrisSpeed;
  for (const Piece &pc : apcBody) {
    // The first piece flies straight up at 15. The speed is carried from piece to piece, each
    // later one adding -2 to 2 per axis, so the third can stray up to 4 from the first.
    if (&pc != apcBody) {
      // One statement per draw, because C++ does not fix the order in which a call's arguments are
      // evaluated, and the axes could otherwise swap their random numbers.
      const FLOAT fX = FRnd() * 4 - 2;
      const FLOAT fY = FRnd() * 4 - 2;
      const FLOAT fZ = FRnd() * 4 - 2;
      vSpeed += FLOAT3D(fX, fY, fZ);
    }
    Debris_Spawn_Independent(this, this, pc.slModel, TEXTURE_BODY, 0, 0, 0, 0, s, plDebris, vSpeed, pc.vRotation);
  }
  for (INDEX i = 0; i < ctFleshPieces; i++) {
    // Each draw is mapped to 0.2 to 0.8, which keeps the pieces off the edges; the height is then
    // raised by BODY_LIFT.
    const FLOAT fX = 0.6f * FRnd() + 0.2f;
    const FLOAT fY = 0.6f * FRnd() + 0.2f + BODY_LIFT;
    const FLOAT fZ = 0.6f * FRnd() + 0.2f;
    Debris_Spawn(this, this, MODEL_FLESH, TEXTURE_FLESH, 0, 0, 0, 0, s, FLOAT3D(fX, fY, fZ));
  }
  const CPlacement3D plAt(vPos, ANGLE3D(0, 0, 0));
  // These last two keep size 1 whatever the stretch, unlike the blasts at the start of the finale.
  SpawnBlast(plAt, BEF_EXPLOSION_DEBRIS, 1.0f);
  SpawnBlast(plAt, BEF_EXPLOSION_SMOKE, 1.0f);
}
