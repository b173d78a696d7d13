/*
 * Throws a turd at a target, harms what is near the place it hits, and leaves a stain and a lump
 * that fade away. Main copies the launch event and picks a lob at a given pitch or a straight
 * shot; both run between StartTurd and EndTurd. After the impact the turd itself is hidden and
 * serves as the timer for two model holders that show the remains. With or without remains, the
 * states end in Finish, which clears up the holders and takes the turd off its station's count.
 */
#include <Vorlund/Common/Finite.h>
#include <Vorlund/Movers/ModelHolder2.h>
#include <Vorlund/Projectiles/ShitgunStationery.h>
#include <Vorlund/Projectiles/SmallProjectile.h>
#include <Vorlund/Projectiles/Turd.h>
#include <algorithm>
#include <cmath>

VL_PROPERTIES(CTurd,
  VL_PROPERTY(ENTITYPTR, 1, m_penLauncher, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 2, m_fHorizontalDistance, "", 0, 0.0f),
  VL_PROPERTY(SOUNDOBJECT, 3, m_soSound, "", 0),
  VL_PROPERTY(FLOAT, 4, m_tmFadeStart, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 5, m_fFadeDuration, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 6, m_bFading, "", 0, FALSE),
  VL_PROPERTY(FLOAT3D, 7, m_vTarget, "", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(FLOAT, 8, m_tmLaunch, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 9, m_fArmingDelay, "", 0, 0.1f),
  VL_PROPERTY(FLOAT, 10, m_fLaunchPitch, "", 0, 45.0f),
  VL_PROPERTY(FLOAT, 11, m_fSizeRandomizer, "", 0, 0.3f),
  VL_PROPERTY(ENTITYPTR, 12, m_penStainHolder, "", 0, nullptr),
  VL_PROPERTY(ENTITYPTR, 13, m_penTurdHolder, "", 0, nullptr),
  VL_PROPERTY(BOOL, 14, m_bSpare, "", 0, TRUE),
  VL_PROPERTY(FLOAT, 15, m_fSize, "", 0, 0.1f))
VL_COMPONENTS(CTurd,
  VL_COMPONENT(MODEL, CTurd::MODEL_STAIN, "EFNMModels\\Effects\\BloodOnTheWall01\\Blood.mdl"),
  VL_COMPONENT(TEXTURE, CTurd::TEXTURE_STAIN, "EFNMModelsMP\\Enemies\\Zorvek\\Projectile\\Stain.tex"),
  VL_COMPONENT(MODEL, CTurd::MODEL_TURD, "EFNMModelsMP\\Enemies\\Zorvek\\Projectile\\Shit.mdl"),
  VL_COMPONENT(TEXTURE, CTurd::TEXTURE_TURD, "EFNMModelsMP\\Enemies\\Zorvek\\Projectile\\Shit.tex"),
  VL_COMPONENT(SOUND, CTurd::SOUND_SPLASH0 + 0, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Splash0.wav"),
  VL_COMPONENT(SOUND, CTurd::SOUND_SPLASH0 + 1, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Splash1.wav"),
  VL_COMPONENT(SOUND, CTurd::SOUND_SPLASH0 + 2, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Splash2.wav"),
  VL_COMPONENT(SOUND, CTurd::SOUND_SPLASH0 + 3, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Splash3.wav"),
  VL_COMPONENT(SOUND, CTurd::SOUND_SPLASH0 + 4, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Splash4.wav"),
  VL_COMPONENT(SOUND, CTurd::SOUND_SPLASH0 + 5, "EFNMModelsMP\\Enemies\\Zorvek\\Sounds\\Splash5.wav"))
VL_STATES(CTurd,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForImpact, 0x119a0001),
  VL_STEP(Impact, 0x119a0002),
  VL_STEP(WaitStuck, 0x119a0003),
  VL_STEP(StartFade, 0x119a0004),
  VL_STEP(AfterStuck, 0x119a0005),
  VL_STEP(FadeStep, 0x119a0006),
  VL_STEP(FadeStepDone, 0x119a0007),
  VL_STEP(FadeLoop, 0x119a0008),
  VL_STEP(Finish, 0x119a0009))

static void CTurd_Precache(CDLLEntityClass *pdec, INDEX) {
  pdec->PrecacheModel(CTurd::MODEL_STAIN);
  pdec->PrecacheModel(CTurd::MODEL_TURD);
  pdec->PrecacheTexture(CTurd::TEXTURE_STAIN);
  pdec->PrecacheTexture(CTurd::TEXTURE_TURD);
  for (SLONG i = 0; i < 6; i++) pdec->PrecacheSound(CTurd::SOUND_SPLASH0 + i);
}
VL_CLASS_RECORD(CTurd, vl::names::Turd, "", .dec_OnPrecache = &CTurd_Precache)

template VL_API void ClearToDefault<ELaunchTurd>(ELaunchTurd &);

namespace {
// Added to the drop that sets the flight time, as if the throw began this far above the turd's
// position.
constexpr FLOAT fShootHeight = 1.0f;
constexpr FLOAT fStuckTime = 10.0f;
constexpr FLOAT fFadeTime = 5.0f;
// Seconds between two changes of alpha: about fifty steps over the five seconds of fading.
constexpr FLOAT fFadeStep = 0.1f;
constexpr FLOAT fStainStretch = 40.0f;
}  // namespace

SLONG CTurd::GetUsedMemory() { return CMovableModelEntity::GetUsedMemory() + (SLONG)(sizeof(*this) - sizeof(CMovableModelEntity)); }

// Grey, never darker than 30 of 255.
BOOL CTurd::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  UBYTE ubH, ubS, ubV;
  ColorToHSV(colAmbient, ubH, ubS, ubV);
  colAmbient = HSVToColor(ubH, 0, std::max<UBYTE>(ubV, 30));
  return FALSE;
}

// Called with +1 from StartTurd and -1 from Finish, and the two must stay paired: a missing -1
// would use up a place under the station's limit and keep the station from removing itself.
// Nothing is counted when the lookup gives no station or one already deleted.
void CTurd::CountLiveTurd(INDEX iChange) {
  CShitgunStationery *penCounter = vl::OfClass<CShitgunStationery>(m_penTurdCounter);
  if (penCounter == nullptr || penCounter->IsDeleted()) return;
  penCounter->m_iLiveTurds += iChange;
}

BOOL CTurd::Main(const CEntityEvent &__eeInput) {
  const ELaunchTurd &eLaunch = vl::InitEvent<ELaunchTurd>(__eeInput);
  m_penLauncher = eLaunch.penLauncher;
  m_vTarget = eLaunch.vTarget;
  m_fLaunchPitch = eLaunch.fLaunchPitch;
  m_fSizeRandomizer = eLaunch.fSizeRandomizer;
  m_fSize = eLaunch.fSize;
  // Kept only when it is a station, since CountLiveTurd changes a field of that class.
  if (vl::OfClass<CShitgunStationery>(eLaunch.penTurdCounter) != nullptr) m_penTurdCounter = eLaunch.penTurdCounter;
  FLOAT3D vFlat = m_vTarget - GetPlacement().pl_PositionVector;
  // Axis 2 is the height; without it the length is the distance over the ground, so an offset of
  // (6, 5, 8) gives 10.
  vFlat(2) = 0;
  // In double: a launcher's spread may put the target near the largest float on two axes.
  m_fHorizontalDistance = vl::FloatOr(vFlat.Length(), std::hypot((DOUBLE)vFlat(1), (DOUBLE)vFlat(3)));
  // Only a value of exactly 1 picks the straight shot; any other gives the lob.
  if (eLaunch.bDirect == 1) InitializeDirect();
  else InitializeFree();
  return vl::WaitForEvents(*this, stWaitForImpact);
}

void CTurd::StartTurd(ULONG ulPhysics) {
  CountLiveTurd(+1);
  InitAsModel();
  SetPhysicsFlags(ulPhysics);
  SetCollisionFlags(ECF_PROJECTILE_MAGIC);
  SetModel(MODEL_TURD);
  SetModelMainTexture(TEXTURE_TURD);
  FLOAT3D vStretch;
  // Each axis draws its own factor, so turds differ in shape as well as size. With a size of 0.1
  // and a randomizer of 0.3, an axis ends between 0.07 and 0.13.
  for (INDEX i = 1; i <= 3; i++) vStretch(i) = (1.0f + (FRnd() - 0.5f) * 2.0f * m_fSizeRandomizer) * m_fSize;
  GetModelObject()->StretchModel(vStretch);
  ModelChangeNotify();
}

// Closes both kinds of throw, and also runs when the lob found no speed. The time noted here
// starts the arming delay that WaitForImpact tests.
void CTurd::EndTurd() {
  vl::SetSplatMotion(*this);
  GetModelObject()->PlayAnim(1, AOF_NORESTART);
  m_tmLaunch = (FLOAT)_pTimer->CurrentTick();
}

// Without a finite speed, or a way to go, the turd is not thrown and drops where it is.
void CTurd::InitializeFree() {
  StartTurd(EPF_PROJECTILE_FALLING);
  const FLOAT3D &vPos = GetPlacement().pl_PositionVector;
  // The height is chosen so that the direction climbs at the launch pitch: at 45 degrees and a
  // flat offset of (6, 8), the distance is 10 and the height is 10 too.
  const FLOAT3D vDir(m_vTarget(1) - vPos(1), std::tan(m_fLaunchPitch * (FLOAT)M_PI / 180.0f) * m_fHorizontalDistance,
                     m_vTarget(3) - vPos(3));
  const FLOAT fLength = vDir.Length();
  FLOAT fSpeed = 0, fHeading = 0;
  const BOOL bSolved = CalculateAngularLaunchParams(vPos, fShootHeight, m_vTarget, FLOAT3D(0, 0, 0), m_fLaunchPitch, fSpeed, fHeading);
  // The length test keeps the division away from zero when the target is right at the turd. A
  // launcher that is not movable comes out of the cast as null.
  if (bSolved && fLength > 1e-6f) LaunchAsFreeProjectile(vDir / fLength * fSpeed, dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen));
  EndTurd();
}

void CTurd::InitializeDirect() {
  StartTurd(EPF_PROJECTILE_SLIDING);
  // Speed grows with distance so that the flight time doesn't: 10 units away gives a speed of 20,
  // which covers the way in half a second if nothing slows it.
  LaunchAsPropelledProjectile((m_vTarget - GetPlacement().pl_PositionVector) * 2.0f, dynamic_cast<CMovableEntity *>(m_penLauncher.ep_pen));
  EndTurd();
}

// The flight time comes from player 0's gravity; with no player there, no gravity or a target out of
// reach at the pitch it has no finite value, and there is no speed to give.
BOOL CTurd::CalculateAngularLaunchParams(const FLOAT3D &vShooting, FLOAT fShootHeightIn, const FLOAT3D &vTarget,
                                         const FLOAT3D &vTargetSpeed, FLOAT fPitch, FLOAT &fLaunchSpeed, FLOAT &fRelativeHeading) {
  // Zeroed first, so a failed solve leaves the caller with no stale values.
  fLaunchSpeed = 0;
  fRelativeHeading = 0;
  const FLOAT3D vD = vTarget - vShooting;
  const FLOAT3D &vG = en_vGravityDir;
  // The dot product splits the offset into a part along gravity and the rest. fH is positive for a
  // target above and negative for one below; fW is the distance across.
  const FLOAT fA = vD % vG;
  const FLOAT3D vDv = vG * fA;
  const FLOAT fH = fA <= 0 ? vDv.Length() : -vDv.Length();
  const FLOAT fW = (vD - vDv).Length();
  auto *penPlayer = dynamic_cast<CMovableEntity *>(GetPlayerEntity(0));
  if (penPlayer == nullptr) return FALSE;
  const FLOAT fG = penPlayer->en_fGravityA;
  const FLOAT fRad = fPitch * (FLOAT)M_PI / 180.0f;
  // How far the straight line at this pitch passes above the target; gravity has to pull the turd
  // down by just that much during the flight. With a distance of 10 on level ground, 45 degrees
  // and a start height of 1, it is 11.
  const FLOAT fRise = std::tan(fRad) * fW + fShootHeightIn - fH;
  // Written as negated comparisons so that a NaN fails them as well.
  if (!(fG > 0) || !(fRise > 0)) return FALSE;
  // From a fall of g * t * t / 2: a rise of 11 at a gravity of 30 takes about 0.86 seconds, and
  // covering 10 units in that time at 45 degrees needs a speed of about 16.5.
  const FLOAT fTime = std::sqrt(2.0f) * std::sqrt(fRise / fG);
  const FLOAT fSpeed = fW / (std::cos(fRad) * fTime);
  if (!std::isfinite(fSpeed)) return FALSE;
  fLaunchSpeed = fSpeed;
  // A vector too short to normalize counts as straight ahead.
  auto Heading = [&](FLOAT3D v) {
    const FLOAT fLen = v.Length();
    return GetRelativeHeading(fLen < 0.000001f ? FLOAT3D(0, 0, -1) : v / fLen);
  };
  // The turn needed to lead a moving target over the flight time. InitializeFree passes a target
  // speed of zero, which makes it 0.
  fRelativeHeading = Heading(vTarget + vTargetSpeed * fTime - vShooting) - Heading(vTarget - vShooting);
  return TRUE;
}

// Whatever else comes in flight is taken and dropped.
BOOL CTurd::WaitForImpact(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETouch>()) {
    if (__eeInput.As<ETouch>().penOther == m_penLauncher.ep_pen) return TRUE;
    // Touches in the first moments don't count, so the turd can get away from where it starts:
    // launched at 20, it bursts on a touch from 20.1 on.
    if ((FLOAT)_pTimer->CurrentTick() < m_tmLaunch + m_fArmingDelay) return TRUE;
  } else if (__eeInput.Is<EPass>()) {
    // Passing into a body other than the launcher counts at once, with no arming delay.
    if (__eeInput.As<EPass>().penOther == m_penLauncher.ep_pen) return TRUE;
  } else {
    return TRUE;
  }
  return vl::GoOn(*this, stImpact);
}

BOOL CTurd::Impact(const CEntityEvent &__eeInput) {
  ForceFullStop();
  // With both sets of flags cleared, the stopped turd neither moves nor collides during the long
  // wait that may follow.
  SetPhysicsFlags(0);
  SetCollisionFlags(0);
  // The radii follow the size: at 0.1 the full 10 points reach 1 unit and fade to nothing at 2.
  InflictRangeDamage(m_penLauncher, DMT_ACID, 10.0f, GetPlacement().pl_PositionVector, 10.0f * m_fSize, 20.0f * m_fSize);
  if (LeaveStain()) return vl::WaitFor(*this, fStuckTime, stWaitStuck);
  // Without remains m_bFading is still FALSE, so FadeLoop goes straight on to Finish.
  return vl::GoOn(*this, stAfterStuck);
}

BOOL CTurd::LeaveStain() {
  m_soSound.Set3DParameters(250.0f, 0.0f, 2.0f, 1.0f);
  PlaySound(m_soSound, SOUND_SPLASH0 + (SLONG)(IRnd() % 6), SOF_3D);
  FLOAT3D vPoint;
  FLOATplane3D plPlane;
  FLOAT fRoom = 0;
  // fRoom receives the distance from the nearest point to the polygon's edge; it decides below
  // whether a stain fits and how large it may be.
  CBrushPolygon *pbpo = GetNearestPolygon(vPoint, plPlane, fRoom);
  // Nothing sticks to a polygon that is not drawn.
  if (pbpo == nullptr || (pbpo->bpo_ulFlags & BPOF_INVISIBLE)) {
    SwitchToEditorModel();
    return FALSE;
  }
  CPlacement3D plStain;
  const FLOAT3D vNormal = plPlane.Normal();
  // Lifts the remains 0.01 to 0.03 units off the surface, so they don't flicker against it, and at
  // varying heights, so overlapping stains seldom share a plane.
  plStain.pl_PositionVector = vPoint + vNormal * (1.0f / 50.0f) * (0.5f + FRnd());
  DirectionVectorToAngles(vNormal, plStain.pl_OrientationAngle);
  plStain.pl_OrientationAngle(3) = FRnd() * 360.0f;
  SetPlacement(plStain);
  CEntity *penBrush = pbpo->GetEntity();
  FLOATaabbox3D box;
  GetModelObject()->GetCurrentFrameBBox(box);
  const FLOAT3D vStretch = GetModelObject()->mo_Stretch;
  FLOAT fMax = 0;
  // The largest extent of the stretched model. The absolute value of the stretch allows for
  // mirrored axes.
  for (INDEX i = 1; i <= 3; i++) fMax = std::max(fMax, std::fabs((box.maxvect(i) - box.minvect(i)) * std::fabs(vStretch(i))));
  SwitchToEditorModel();
  // Gives up when the extent is more than eight times the room: 0.8 needs at least 0.1 to the
  // edge.
  if (fMax * 0.25f > 2.0f * fRoom) return FALSE;
  CEntity *penStainAny = GetWorld()->CreateEntity_t(plStain, CTFileName("Classes\\ModelHolder2.ecl"));
  CEntity *penTurdAny = GetWorld()->CreateEntity_t(plStain, CTFileName("Classes\\ModelHolder2.ecl"));
  auto *penStain = dynamic_cast<CModelHolder2 *>(penStainAny);
  auto *penTurd = dynamic_cast<CModelHolder2 *>(penTurdAny);
  // A class file that names some other class leaves no remains rather than misread ones.
  if (penStain == nullptr || penTurd == nullptr) {
    penStainAny->Destroy();
    penTurdAny->Destroy();
    return FALSE;
  }
  // FadeLoop and Finish reach the remains through these two pointers; they stay null on the early
  // returns above.
  m_penStainHolder = penStain;
  m_penTurdHolder = penTurd;
  // The holders' fields are set before Initialize, so that their own start finds them filled in.
  penStain->m_fnModel = CTFileName("Models\\Effects\\BloodOnTheWall01\\Blood.mdl");
  penStain->m_fnmTexture = CTFileName("ModelsMP\\Enemies\\Zorvek\\Projectile\\Stain.tex");
  penTurd->m_fnModel = CTFileName("ModelsMP\\Enemies\\Zorvek\\Projectile\\Shit.mdl");
  penTurd->m_fnmTexture = CTFileName("ModelsMP\\Enemies\\Zorvek\\Projectile\\Shit.tex");
  penTurd->m_bColliding = TRUE;
  penTurd->m_fMipMul = 0;
  penStain->Initialize(EVoid());
  penTurd->Initialize(EVoid());
  // Shrinks the stain near an edge: an extent of 0.8 with 0.2 of room gives 0.5. The test above
  // keeps the ratio at a quarter or more, and an extent of zero is kept out of the division.
  const FLOAT fRatio = fMax > 0 ? std::min(2.0f * fRoom / fMax, 1.0f) : 1.0f;
  penTurd->GetModelObject()->StretchModel(vStretch);
  penStain->GetModelObject()->StretchModel(vStretch * fRatio * fStainStretch);
  penTurd->ModelChangeNotify();
  penStain->ModelChangeNotify();
  // As children of the brush, the remains go along when it moves.
  penStain->SetParent(penBrush);
  penTurd->SetParent(penBrush);
  penStain->GetModelObject()->PlayAnim(1, AOF_NORESTART);
  penTurd->GetModelObject()->PlayAnim(2, AOF_NORESTART);
  return TRUE;
}

BOOL CTurd::WaitStuck(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stStartFade); }

BOOL CTurd::StartFade(const CEntityEvent &__eeInput) {
  m_tmFadeStart = (FLOAT)_pTimer->CurrentTick();
  m_fFadeDuration = fFadeTime;
  m_bFading = TRUE;
  return vl::GoOn(*this, stAfterStuck);
}

BOOL CTurd::AfterStuck(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFadeLoop); }

BOOL CTurd::FadeLoop(const CEntityEvent &__eeInput) {
  // Ends the loop once the time is up, or when either holder is gone, since FadeStep works on
  // both.
  if (m_bFading && m_penStainHolder != nullptr && m_penTurdHolder != nullptr) return vl::WaitFor(*this, fFadeStep, stFadeStep);
  return vl::GoOn(*this, stFinish);
}

// The turd takes the stain's colour: both fade alike. Whatever else comes meanwhile is taken and dropped.
BOOL CTurd::FadeStep(const CEntityEvent &__eeInput) {
  vl::OnTimer(*this, __eeInput, stFadeStepDone, [&] {
    const FLOAT fLeft = m_tmFadeStart + m_fFadeDuration - (FLOAT)_pTimer->CurrentTick();
    // Tested before the alpha is worked out, as a negative share would spill into the colour bits.
    if (fLeft < 0) {
      m_bFading = FALSE;
      return;
    }
    CModelObject *pmoStain = m_penStainHolder->GetModelObject();
    // Alpha is the lowest byte, and the three colour bytes above it are kept. With 2.5 of 5
    // seconds left, the share is 127.5, cut to 127.
    const COLOR col = (pmoStain->GetModelColor() & 0xFFFFFF00) | (COLOR)(INDEX)(fLeft / m_fFadeDuration * 255.0f);
    pmoStain->SetModelColor(col);
    m_penTurdHolder->GetModelObject()->SetModelColor(col);
  });
  return TRUE;
}

BOOL CTurd::FadeStepDone(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stFadeLoop); }

BOOL CTurd::Finish(const CEntityEvent &__eeInput) {
  if (m_penStainHolder != nullptr) m_penStainHolder->Destroy();
  if (m_penTurdHolder != nullptr) m_penTurdHolder->Destroy();
  // Comes before Destroy, while the pointer to the station can still be read from this turd.
  CountLiveTurd(-1);
  Destroy();
  return vl::Done(*this, EVoid());
}
