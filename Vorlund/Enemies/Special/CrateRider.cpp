/*
 * Turns one enemy entity into a crate with two seated riders, leaving movement and the other
 * states to the enemy framework. Main sets the crate's model, hangs a rider with a head on two of
 * its attachments, shrinks the whole and enters the framework's main loop. After that the
 * animation overrides keep the crate, the riders and the drive sound in step. The riders are no
 * entities of their own, only attachment models looked up through the crate's model object at
 * every change.
 */
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Special/CrateRider.h>

using namespace vl::roster;

VL_PROPERTIES(CCrateRider,
  VL_PROPERTY(FILENAME, 1, m_fnmHeadTexture1, "Head texture1", 'H', CTFileName("")),
  VL_PROPERTY(FILENAME, 2, m_fnmHeadTexture2, "Head texture2", 0, CTFileName("")),
  VL_PROPERTY(FILENAME, 3, m_fnmDriveSound, "Drive sound", 'S', CTFileName("")))
VL_COMPONENTS(CCrateRider,
  VL_COMPONENT(CLASS, CCrateRider::CLASS_BASE, "EFNMClasses\\EnemyBase.ecl"),
  VL_COMPONENT(CLASS, CCrateRider::CLASS_DEBRIS, "EFNMClasses\\Debris.ecl"),
  VL_COMPONENT(CLASS, CCrateRider::CLASS_BLOOD_SPRAY, "EFNMClasses\\BloodSpray.ecl"),
  VL_COMPONENT(CLASS, CCrateRider::CLASS_BASIC_EFFECT, "EFNMClasses\\BasicEffect.ecl"),
  VL_COMPONENT(MODEL, CCrateRider::MODEL_RIDER, "EFNMModels\\Enemies\\Morvane\\Morvane.mdl"),
  VL_COMPONENT(TEXTURE, CCrateRider::TEXTURE_RIDER, "EFNMModels\\Enemies\\Morvane\\Morvane.tex"),
  VL_COMPONENT(MODEL, CCrateRider::MODEL_HEAD, "EFNMModels\\Enemies\\Morvane\\Head.mdl"),
  VL_COMPONENT(MODEL, CCrateRider::MODEL_CRATE, "EFNMModels\\CutSequences\\CrateRider\\Crate.mdl"),
  VL_COMPONENT(TEXTURE, CCrateRider::TEXTURE_CRATE, "EFNMModels\\CutSequences\\CrateRider\\Crate.tex"),
  VL_COMPONENT(TEXTURE, CCrateRider::TEXTURE_BRIDGE_BUMP, "EFNMModels\\CutSequences\\Bridge\\BridgeBump.tex"))
VL_STATES(CCrateRider,
  VL_OVERRIDE(Main, 1, CEnemyBase::stMain))
VL_CLASS_RECORD(CCrateRider, vl::names::CrateRider, "Thumbnails\\Morvane.tbn")

static_assert(vl_unit_CCrateRider::ctProperties == 3 && vl_unit_CCrateRider::ctComponents == 10 &&
              vl_unit_CCrateRider::ctStates == 1);

namespace {
// The three pairs of speeds are equal, 1 forward and 30 in turning, so the crate keeps one pace
// whether it walks, attacks or closes in.
const Variant vCrateRider = {
  .idTexture = CCrateRider::TEXTURE_CRATE,
  .fHealth = 1,
  .tmHoldBreath = 5,
  .fDensity = 2000,
  .fScore = 0,
  .speeds = {.walk = 1.0f, .walkRotate = 30.0f, .attackRun = 1.0f, .attackRotate = 30.0f, .closeRun = 1.0f,
             .closeRotate = 30.0f},
  .ranges = {.fAttackDistance = 50, .fCloseDistance = 0, .fStopDistance = 5, .fAttackFireTime = 2,
             .fCloseFireTime = 1, .fIgnoreRange = 200},
  .fBlowUpAmount = 0,
  .ctBodyParts = 4,
  .fWoundDamage = 1,
  .eiBody = {.eil_eibtBodyType = EIBT_FLESH, .eil_fMass = 500, .eil_afSourceOffset = {0, 1.5f, 0},
             .eil_afTargetOffset = {0, 1, 0}}};

// Hurt or dying, the crate stops in its rest; no voice at all.
const Look lookCrateRider = {
  .wounds = {CCrateRider::ANIM_CRATE_STAND},
  .deaths = {.iFront = CCrateRider::ANIM_CRATE_STAND, .iBack = CCrateRider::ANIM_CRATE_STAND},
  .fCorpseDensity = 500};

// The crate's rest blends into its loop as the riders' do.
constexpr ULONG AOF_SMOOTH_LOOPING_FORM = AOF_LOOPING_FORM | AOF_SMOOTHCHANGE;
// Pins the combined flags, so that a change of the engine's values stops the build instead of
// altering how the animations loop.
static_assert(AOF_SMOOTH_LOOPING_FORM == 14);
constexpr FLOAT fStretch = 0.6f;
}  // namespace

// ---- its records, and the operations that differ

const Look &CCrateRider::RosterLook() const { return lookCrateRider; }
const Variant &CCrateRider::RosterVariant() const { return vCrateRider; }

// The head textures and the sound are named per entity and have no place in the component table,
// so members of the entity hold them.
void CCrateRider::Precache() {
  CEnemyBase::Precache();
  PrecacheClass(CLASS_DEBRIS, -1);
  m_aptHeadTexture1.Precache(m_fnmHeadTexture1);
  m_aptHeadTexture2.Precache(m_fnmHeadTexture2);
  m_apsDriveSound.Precache(m_fnmDriveSound);
}

// Standing silences the engine.
void CCrateRider::StandingAnim() {
  StartModelAnim(ANIM_CRATE_STAND, AOF_SMOOTH_LOOPING_FORM);
  AnimateRiders(ANIM_STAND_FRONT, ANIM_STAND_BACK, AOF_SMOOTH_LOOPING_FORM);
  m_soSound.Stop();
}

// Walking has no sound or rider animation of its own; it takes both from RunningAnim.
void CCrateRider::WalkingAnim() {
  RunningAnim();
  StartModelAnim(ANIM_CRATE_DRIVE, AOF_LOOPING_FORM);
}

// Each call starts the drive sound again; a sound that cannot be loaded is told once and not played.
void CCrateRider::RunningAnim() {
  // The empty name is tested first, so an entity without a drive sound tries no load.
  if (!m_fnmDriveSound.IsEmpty() && m_apsDriveSound.Precache(m_fnmDriveSound)) {
    PlaySoundA(m_soSound, m_fnmDriveSound, SOF_ONCE_3D);
  }
  AnimateRiders(ANIM_DRIVE_FRONT, ANIM_DRIVE_BACK, AOF_LOOPING_FORM);
  StartModelAnim(ANIM_CRATE_DRIVE, AOF_LOOPING_FORM);
}

// Turning on the spot looks and sounds like driving.
void CCrateRider::RotatingAnim() { RunningAnim(); }

void CCrateRider::AnimateRiders(INDEX iFront, INDEX iBack, ULONG ulFlags) {
  CModelObject *pmo = GetModelObject();
  if (pmo == nullptr) return;
  // RunningAnim passes 8 and 9, so attachment 0 plays animation 8 and attachment 1 plays 9. A
  // rider that was never attached is skipped and the other still animates.
  for (const auto &[iAttachment, iAnim] : {std::pair{ATTACH_FRONT_RIDER, iFront}, std::pair{ATTACH_BACK_RIDER, iBack}}) {
    if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(iAttachment)) pamo->amo_moModelObject.PlayAnim(iAnim, ulFlags);
  }
}

// A head texture that cannot be loaded is told on the console; the head keeps the rider's texture.
void CCrateRider::AddRider(INDEX iAttachment, const CTFileName &fnmHeadTexture) {
  // The model is used unchecked here, so SetModel must have run before.
  CModelObject &moCrate = *GetModelObject();
  AddAttachmentToModel(this, moCrate, iAttachment, MODEL_RIDER, TEXTURE_RIDER, 0, 0, 0);
  CAttachmentModelObject *pamoRider = moCrate.GetAttachmentModel(iAttachment);
  if (pamoRider == nullptr) return;
  CModelObject &moRider = pamoRider->amo_moModelObject;
  moRider.PlayAnim(iAttachment == ATTACH_FRONT_RIDER ? ANIM_DRIVE_FRONT : ANIM_DRIVE_BACK, AOF_LOOPING);
  // The head hangs on the rider's model, not on the crate's, and so follows the rider's animation.
  // It gets the rider's texture first, which is what remains when no other is named or loads.
  AddAttachmentToModel(this, moRider, ATTACH_HEAD, MODEL_HEAD, TEXTURE_RIDER, 0, 0, 0);
  CAttachmentModelObject *pamoHead = moRider.GetAttachmentModel(ATTACH_HEAD);
  if (fnmHeadTexture.IsEmpty() || pamoHead == nullptr) return;
  try {
    pamoHead->amo_moModelObject.mo_toTexture.SetData_t(fnmHeadTexture);
  } catch (const CEngineError &err) {
    CPrintF("%s\n", err.what());
  }
}

// ---- states

BOOL CCrateRider::Main(const CEntityEvent &__eeInput) {
  InitBody(EPF_WALKER_BREATHING);
  m_fDebrisSize = 2.0f;
  SetModel(MODEL_CRATE);
  SetUpVariant(RosterVariant());
  // Riders need the crate's model in place, and they come before StretchBody so that the 0.6
  // applies to them as well.
  AddRider(ATTACH_FRONT_RIDER, m_fnmHeadTexture1);
  AddRider(ATTACH_BACK_RIDER, m_fnmHeadTexture2);
  m_bStoneDebris = TRUE;
  m_bBlind = TRUE;
  StretchBody(fStretch);
  // Replaces the drive animation that AddRider started, so the crate waits at rest.
  StandingAnim();
  EnterMainLoop();
  return TRUE;
}
