// The final boss's weapons: four part models hung on attachments of its own model, the muzzle of the one
// it aims, the single shots of the laser, the rocket launcher and the projectile gun, the weapon sound
// channels, the choice of its roar, and its light.
#include <Vorlund/Common/EntityInfo.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Enemies/Bosses/Devil.h>
#include <Vorlund/Projectiles/Projectile.h>
#include <array>

namespace {

// A weapon hangs on the attachment of its index. Position and muzzle are in model units, used at the
// boss's stretch: the position where it sits in the boss's axes, the muzzle in the weapon's own axes.
struct WeaponRow {
  INDEX wr_iAttachment;
  SLONG wr_idModel;
  SLONG wr_idTexture;
  BOOL wr_bUpper;  // attached with the upper set (the pyramid's), else with the lower one
  FLOAT wr_afPosition[3];
  FLOAT wr_afMuzzle[3];
};
constexpr WeaponRow awrWeapons[] = {
  {.wr_iAttachment = CDevil::WEAPON_LASER, .wr_idModel = CDevil::MODEL_LASER, .wr_idTexture = CDevil::TEXTURE_LASER,
   .wr_bUpper = FALSE, .wr_afPosition = {0.63626f, 1.13841f, -0.033062f},
   .wr_afMuzzle = {0.0172566f, -0.123152f, -0.232228f}},
  {.wr_iAttachment = CDevil::WEAPON_PROJECTILEGUN, .wr_idModel = CDevil::MODEL_PROJECTILEGUN,
   .wr_idTexture = CDevil::TEXTURE_PROJECTILEGUN, .wr_bUpper = FALSE,
   .wr_afPosition = {-0.703544f, 1.12582f, -0.329834f}, .wr_afMuzzle = {0.0359023f, -0.000490744f, -0.394403f}},
  {.wr_iAttachment = CDevil::WEAPON_ELECTRICITYGUN, .wr_idModel = CDevil::MODEL_ELECTRICITYGUN,
   .wr_idTexture = CDevil::TEXTURE_ELECTRICITYGUN, .wr_bUpper = TRUE,
   .wr_afPosition = {-0.764868f, 1.27992f, -0.311084f}, .wr_afMuzzle = {-0.00423616f, -0.0216781f, -0.506613f}},
  {.wr_iAttachment = CDevil::WEAPON_ROCKETLAUNCHER, .wr_idModel = CDevil::MODEL_ROCKETLAUNCHER,
   .wr_idTexture = CDevil::TEXTURE_ROCKETLAUNCHER, .wr_bUpper = TRUE,
   .wr_afPosition = {0.654788f, 1.30318f, -0.259358f}, .wr_afMuzzle = {4.68194e-05f, 0.0483391f, -0.475134f}},
};
// A weapon's row is found by its index; each set carries two weapons.
constexpr bool RowsByIndexInSets() {
  INDEX ctUpper = 0;
  for (size_t i = 0; i < std::size(awrWeapons); i++) {
    if (awrWeapons[i].wr_iAttachment != (INDEX)i) return false;
    ctUpper += awrWeapons[i].wr_bUpper ? 1 : 0;
  }
  return std::size(awrWeapons) == CDevil::WEAPON_COUNT && ctUpper == 2;
}
static_assert(RowsByIndexInSets());

const WeaponRow *WeaponOf(INDEX iWeapon) {
  if (iWeapon < 0 || iWeapon >= (INDEX)std::size(awrWeapons)) return nullptr;
  return &awrWeapons[iWeapon];
}
FLOAT3D Stretched(const FLOAT (&af)[3]) { return FLOAT3D(af[0], af[1], af[2]) * CDevil::STRETCH; }

// The two straight shots: the sound, the speed the lead is reckoned with, the kind, and whether the
// shot is pitched by the caller (the laser sweeps; the rocket flies straight from the muzzle).
struct ShotRow {
  SLONG sr_idSound;
  FLOAT sr_fSpeed;
  ProjectileType sr_prtType;
  BOOL sr_bPitched;
};
constexpr INDEX SHOT_LASER = 0;
constexpr INDEX SHOT_ROCKET = 1;
constexpr ShotRow asrShots[] = {
  {.sr_idSound = CDevil::SOUND_LASER, .sr_fSpeed = 100.0f, .sr_prtType = PRT_DEVIL_LASER, .sr_bPitched = TRUE},
  {.sr_idSound = CDevil::SOUND_ROCKETLAUNCHER, .sr_fSpeed = 60.0f, .sr_prtType = PRT_DEVIL_ROCKET, .sr_bPitched = FALSE},
};
static_assert(asrShots[SHOT_LASER].sr_prtType == 55 && asrShots[SHOT_ROCKET].sr_prtType == 56 &&
              PRT_LAVAMAN_BIG_BOMB == 21);

// The roar by the parity of the draw: an odd one is the first.
struct AngerRow {
  INDEX ar_iAnim;
  SLONG ar_idSound;
};
constexpr AngerRow aarAnger[] = {{CDevil::ANIM_ANGER02, CDevil::SOUND_ANGER02}, {CDevil::ANIM_ANGER01, CDevil::SOUND_ANGER01}};

// The light it carries: no shadow, dynamic; a dim white animated by its light animation.
constexpr ULONG ulLightFlags = LSF_NOSHADOW | LSF_DYNAMIC;
static_assert(ulLightFlags == 0xA0);
constexpr FLOAT fLightHotSpot = 2.0f;
constexpr FLOAT fLightFallOff = 8.0f;
constexpr COLOR colLight = 0x80808000;

// A target that does not move by physics stands still for the lead.
FLOAT3D VelocityOf(CEntity *pen) {
  auto *penMovable = dynamic_cast<CMovableEntity *>(pen);
  return penMovable != nullptr ? penMovable->en_vCurrentTranslationAbsolute : FLOAT3D(0, 0, 0);
}

}  // namespace

// ---- the attachments

void CDevil::AttachWeaponSet(BOOL bUpper) {
  CModelObject &mo = *GetModelObject();
  for (const WeaponRow &wr : awrWeapons) {
    if (wr.wr_bUpper == bUpper) AddAttachmentToModel(this, mo, wr.wr_iAttachment, wr.wr_idModel, wr.wr_idTexture, 0, 0, 0);
  }
  // The new parts come at their natural size: the whole model is stretched again.
  mo.StretchModel(FLOAT3D(STRETCH, STRETCH, STRETCH));
}

void CDevil::AttachLowerWeapons() { AttachWeaponSet(FALSE); }
void CDevil::AttachUpperWeapons() { AttachWeaponSet(TRUE); }

// The stretch stays: the parts taken off were stretched with the rest.
void CDevil::RemoveWeapons() {
  for (const WeaponRow &wr : awrWeapons) RemoveAttachmentFromModel(*GetModelObject(), wr.wr_iAttachment);
}

FLOAT3D CDevil::GetWeaponOffset() {
  const WeaponRow *pwr = WeaponOf(m_iAdjustedWeapon);
  return pwr != nullptr ? Stretched(pwr->wr_afPosition) : FLOAT3D(0, 0, 0);
}

CAttachmentModelObject *CDevil::AdjustedAttachment() {
  if (WeaponOf(m_iAdjustedWeapon) == nullptr) return nullptr;
  return GetModelObject()->GetAttachmentModel(m_iAdjustedWeapon);
}

// The muzzle turns with the weapon as its aiming turns the attachment; a weapon not attached has not
// turned.
FLOAT3D CDevil::GetMuzzleRelative() {
  const WeaponRow *pwr = WeaponOf(m_iAdjustedWeapon);
  if (pwr == nullptr) return FLOAT3D(0, 0, 0);
  FLOATmatrix3D mWeapon;
  const CAttachmentModelObject *pamo = AdjustedAttachment();
  MakeRotationMatrixFast(mWeapon, pamo != nullptr ? pamo->amo_plRelative.pl_OrientationAngle : ANGLE3D(0, 0, 0));
  return Stretched(pwr->wr_afPosition) + mWeapon * Stretched(pwr->wr_afMuzzle);
}

FLOAT3D CDevil::GetMuzzleAbsolute() {
  return GetPlacement().pl_PositionVector + GetRotationMatrix() * GetMuzzleRelative();
}

// ---- the shots

// Each shot takes the next of the five channels, so that a volley's shots do not cut each other off.
void CDevil::PlayWeaponSound(SLONG slSound) {
  CSoundObject *const apsoChannels[] = {&m_soWeapon0, &m_soWeapon1, &m_soWeapon2, &m_soWeapon3, &m_soWeapon4};
  constexpr INDEX ctChannels = (INDEX)std::size(apsoChannels);
  // A saved channel out of the range starts over at the first.
  const INDEX iChannel = m_iWeaponSoundChannel >= 0 && m_iWeaponSoundChannel < ctChannels ? m_iWeaponSoundChannel : 0;
  m_iWeaponSoundChannel = (iChannel + 1) % ctChannels;
  PlaySound(*apsoChannels[iChannel], slSound, SOF_3D);
}

// Aimed where the target will be when a shot of the row's speed reaches it, never below the boss's feet.
// Without a target there is nothing to aim at: no shot, no sound.
void CDevil::FireStraightShot(INDEX iShot, FLOAT fPrediction, const ANGLE3D &aRotation) {
  if (m_penEnemy == nullptr) return;
  const ShotRow &sr = asrShots[iShot];
  PlayWeaponSound(sr.sr_idSound);
  const FLOAT3D vMuzzle = GetMuzzleRelative();
  const FLOAT3D vFrom = GetMuzzleAbsolute();
  m_vDesiredPosition = CalculatePredictedPosition(vFrom, m_penEnemy->GetPlacement().pl_PositionVector, sr.sr_fSpeed,
                                                  VelocityOf(m_penEnemy) * fPrediction,
                                                  GetPlacement().pl_PositionVector(2));
  ShootPredictedProjectile(sr.sr_prtType, m_vDesiredPosition, vMuzzle, sr.sr_bPitched ? aRotation : ANGLE3D(0, 0, 0));
  PlayLightAnim(LIGHT_ANIM_FIRE, AOF_LOOPING);
}

void CDevil::FireLaser(FLOAT fPrediction, ANGLE aPitch) { FireStraightShot(SHOT_LASER, fPrediction, ANGLE3D(0, aPitch, 0)); }
void CDevil::FireRocket(FLOAT fPrediction) { FireStraightShot(SHOT_ROCKET, fPrediction, ANGLE3D(0, 0, 0)); }

// Lobbed at the pitch the projectile gun stands at, as fast and as far turned as the throw needs to
// meet the target where it will be.
void CDevil::FireLavaBomb() {
  if (m_penEnemy == nullptr) return;
  PlayWeaponSound(SOUND_LAVABOMB);
  const FLOAT3D vMuzzle = GetMuzzleRelative();
  const FLOAT3D vFrom = GetMuzzleAbsolute();
  const CAttachmentModelObject *pamo = AdjustedAttachment();
  const ANGLE aPitch = pamo != nullptr ? pamo->amo_plRelative.pl_OrientationAngle(2) : 0.0f;
  FLOAT fSpeed = 0;
  ANGLE aHeading = 0;
  CalculateAngularLaunchParams(vFrom, 0.0f, m_penEnemy->GetPlacement().pl_PositionVector, VelocityOf(m_penEnemy),
                               aPitch, fSpeed, aHeading);
  const auto *pei = static_cast<const EntityInfo *>(m_penEnemy->GetEntityInfo());
  FLOAT3D vTarget;
  GetEntityInfoPosition(m_penEnemy, pei != nullptr ? pei->eil_afTargetOffset : nullptr, vTarget);
  CPlacement3D plBomb;
  PrepareFreeFlyingProjectile(plBomb, vTarget, vMuzzle, ANGLE3D(aHeading, aPitch, 0));
  CEntity *penBomb = CreateEntity(plBomb, CLASS_PROJECTILE);
  if (penBomb != nullptr) LaunchProjectile(*penBomb, this, PRT_LAVAMAN_BIG_BOMB, fSpeed);
}

void CDevil::BeginLaserFire() { PlayLightAnim(LIGHT_ANIM_FIRE, AOF_LOOPING); }
void CDevil::BeginRocketFire() { PlayLightAnim(LIGHT_ANIM_FIRE, AOF_LOOPING); }
void CDevil::EndLaserFire() {
  m_soSound.Stop();
  PlayLightAnim(LIGHT_ANIM_REST, AOF_ONCE);
}
void CDevil::EndRocketFire() {
  m_soSound.Stop();
  PlayLightAnim(LIGHT_ANIM_REST, AOF_ONCE);
}

void CDevil::ChooseAngryAnim() {
  const AngerRow &ar = aarAnger[IRnd() & 1];
  m_iAngryAnim = ar.ar_iAnim;
  m_iAngrySound = ar.ar_idSound;
}

CEntity *CDevil::GetActionMarker() { return m_penAction; }

// ---- the light

// Animated only by an animation object that holds data: without "BasicEffects.ani" the light stays plain.
void CDevil::SetupLightSource() {
  CLightSource lsNew;
  lsNew.ls_ulFlags = ulLightFlags;
  lsNew.ls_rHotSpot = fLightHotSpot;
  lsNew.ls_rFallOff = fLightFallOff;
  lsNew.ls_colColor = colLight;
  lsNew.ls_plftLensFlare = nullptr;
  lsNew.ls_ubPolygonalMask = 0;
  lsNew.ls_paoLightAnimation = m_aoLightAnimation.GetData() != nullptr ? &m_aoLightAnimation : nullptr;
  lsNew.ls_penEntity = this;
  m_lsLightSource.SetLightSource(lsNew);
}

void CDevil::PlayLightAnim(INDEX iAnim, ULONG ulFlags) {
  if (m_aoLightAnimation.GetData() != nullptr) m_aoLightAnimation.PlayAnim(iAnim, ulFlags);
}

// The light is not saved; the animation object comes back as it was saved, so the light goes on from
// where it stood.
void CDevil::Read_t(CTStream *istr) {
  CEnemyBase::Read_t(istr);
  SetupLightSource();
}

// A prediction copy never offers its light.
CLightSource *CDevil::GetLightSource() { return (GetFlags() & ENF_PREDICTOR) ? nullptr : &m_lsLightSource; }
