/*
 * Creates short-lived entities by one pattern: make the entity from its class file, fill its
 * initialisation event and hand that to Initialize; debris is then launched as well. Debris_Begin
 * stores a batch's settings in the module-wide _dp, which Debris_Spawn and
 * Debris_Spawn_Independent read later, so it has to run before them; Debris_Spawn_Template and
 * ComponentDebris take nothing from it. Bullet hits become a stain or a blood effect according to
 * their hit type. The remaining helpers dress model objects, push bodies and report sounds without
 * creating entities.
 */
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Common/EntityInfo.h>

namespace {

// What Debris_Begin stored for the pieces that follow.
struct DebrisParameters {
  // These defaults hold only until the first Debris_Begin, which overwrites all the fields, so
  // nothing of one batch leaks into the next.
  EntityInfoBodyType eibt = (EntityInfoBodyType)0;
  DebrisParticlesType dpt = DPT_NONE;
  BasicEffectType betStain = BEF_NONE;
  FLOAT fEntitySize = 1.0f;
  FLOAT3D vSpeed = FLOAT3D(0, 0, 0);
  FLOAT3D vSpawnerSpeed = FLOAT3D(0, 0, 0);
  FLOAT fConeSize = 1.0f;
  FLOAT fSpeedUp = 0.0f;
  COLOR colDebris = 0xFFFFFFFF;
} _dp;

// Creates an entity from a class file in the world of penIn; a class that cannot be loaded is fatal with
// the caller's text.
CEntity *CreateOrDie(CEntity *penIn, const CPlacement3D &pl, const char *strClass, const char *strFatal) {
  try {
    return penIn->GetWorld()->CreateEntity_t(pl, CTFileName(strClass));
  } catch (const CEngineError &err) {
    // FatalError ends the program, so this path needs no return value and callers use the result
    // without a null test.
    FatalError(strFatal, err.what());
  }
}

// Fills what both component-based spawners share. fSize is left to the caller, because one scales
// it by the batch's entity size and the other takes it as given.
void FillDebrisEvent(ESpawnDebris &eSpawn, CEntity *penComponents, SLONG idModel, SLONG idTexture, SLONG idRefl,
                     SLONG idSpec, SLONG idBump, INDEX iModelAnim) {
  eSpawn.Eeibt = _dp.eibt;
  eSpawn.dptParticles = _dp.dpt;
  eSpawn.betStain = _dp.betStain;
  eSpawn.colDebris = _dp.colDebris;
  eSpawn.pmd = penComponents->GetModelDataForComponent(idModel);
  eSpawn.ptd = penComponents->GetTextureDataForComponent(idTexture);
  eSpawn.ptdRefl = penComponents->GetTextureDataForComponent(idRefl);
  eSpawn.ptdSpec = penComponents->GetTextureDataForComponent(idSpec);
  eSpawn.ptdBump = penComponents->GetTextureDataForComponent(idBump);
  eSpawn.iModelAnim = iModelAnim;
  // Set explicitly because the event's own default is (0, 1, 0), not an even stretch.
  eSpawn.vStretch = FLOAT3D(1, 1, 1);
  eSpawn.bCustomShading = FALSE;
  eSpawn.bImmaterialASAP = FALSE;
}

}  // namespace

namespace {

// Both reminders start from the owner's placement and are told their owner, wait and value alike.
template <class EInit> CEntityPointer SpawnReminderOfClass(CEntity *penOwner, const char *strClass, FLOAT fWaitTime,
                                                          INDEX iValue) {
  CEntity *pen = CreateOrDie(penOwner, penOwner->GetPlacement(), strClass, TRANS("Cannot create reminder entity class: %s"));
  // The counted pointer takes hold before Initialize runs the reminder's own code, so the
  // reference returned does not depend on what that code does.
  CEntityPointer penReminder = pen;
  // The two event types share no base with these fields, only the field names, hence the template.
  // EInit must be the event that the class in strClass starts with.
  EInit eInit;
  eInit.penOwner = penOwner;
  eInit.fWaitTime = fWaitTime;
  eInit.iValue = iValue;
  pen->Initialize(eInit);
  return penReminder;
}

}  // namespace

CEntityPointer SpawnReminder(CEntity *penOwner, FLOAT fWaitTime, INDEX iValue) {
  return SpawnReminderOfClass<EReminderInit>(penOwner, "Classes\\Reminder.ecl", fWaitTime, iValue);
}

// The period travels in the event's fWaitTime.
CEntityPointer SpawnCyclicReminder(CEntity *penOwner, FLOAT fPeriod, INDEX iValue) {
  return SpawnReminderOfClass<ECyclicReminderInit>(penOwner, "Classes\\CyclicReminder.ecl", fPeriod, iValue);
}

CEntityPointer SpawnFlame(CEntity *penOwner, CEntity *penAttach, const FLOAT3D &vSource) {
  // An entity that would set itself alight gets no flame, so callers must be ready for a null
  // result.
  if (penOwner == penAttach) return nullptr;
  EFlame eFlame;
  eFlame.penOwner = penOwner;
  eFlame.penAttach = penAttach;
  FLOAT3D vPos = vSource;
  // On a model the flame sits at the model's own position and vSource is ignored. On anything else
  // it stays at vSource, and every call makes another flame.
  const RenderType rt = penAttach->GetRenderType();
  if (rt == RT_MODEL || rt == RT_SKAMODEL) {
    vPos = penAttach->GetPlacement().pl_PositionVector;
    // A burning model keeps one flame; a new fire only tells it who set it.
    if (CEntity *penFlame = penAttach->GetChildOfClass(vl::names::Flame)) {
      penFlame->SendEvent(eFlame);
      return penFlame;
    }
  }
  CEntity *pen = CreateOrDie(penAttach, CPlacement3D(vPos, ANGLE3D(0, 0, 0)), "Classes\\Flame.ecl",
                             TRANS("Cannot create flame entity class: %s"));
  CEntityPointer penFlame = pen;
  // No parent is set here, yet the search above looks among penAttach's children: the one-flame
  // rule holds only if the flame becomes a child of penAttach once started.
  pen->Initialize(eFlame);
  return penFlame;
}

// Call this before each batch of pieces. The values stay in force until the next call, whichever
// entity spawns in between, so a caller must not count on settings from an earlier batch.
void Debris_Begin(EntityInfoBodyType eibt, DebrisParticlesType dptParticles, BasicEffectType betStain,
                  FLOAT fEntitySize, const FLOAT3D &vSpeed, const FLOAT3D &vSpawnerSpeed, FLOAT fConeSize,
                  FLOAT fSpeedUp, COLOR colDebris) {
  _dp.eibt = eibt;
  _dp.dpt = dptParticles;
  _dp.betStain = betStain;
  _dp.fEntitySize = fEntitySize;
  _dp.vSpeed = vSpeed;
  _dp.vSpawnerSpeed = vSpawnerSpeed;
  _dp.fConeSize = fConeSize;
  _dp.fSpeedUp = fSpeedUp;
  _dp.colDebris = colDebris;
}

CEntityPointer Debris_Spawn(CEntity *penSpawner, CEntity *penComponents, SLONG idModelComponent,
                            SLONG idTextureComponent, SLONG idReflectionTextureComponent,
                            SLONG idSpecularTextureComponent, SLONG idBumpTextureComponent, INDEX iModelAnim,
                            FLOAT fSize, const FLOAT3D &vPosRatio) {
  FLOAT3D vPos;
  penSpawner->GetEntityPointRatio(vPosRatio, vPos);
  // Created directly rather than through CreateOrDie: a class that fails to load throws to the
  // caller instead of ending the program.
  CEntityPointer penDebris = penSpawner->GetWorld()->CreateEntity_t(CPlacement3D(vPos, ANGLE3D(0, 0, 0)),
                                                                    CTFileName("Classes\\Debris.ecl"));
  ESpawnDebris eSpawn;
  FillDebrisEvent(eSpawn, penComponents, idModelComponent, idTextureComponent, idReflectionTextureComponent,
                  idSpecularTextureComponent, idBumpTextureComponent, iModelAnim);
  // A size of 0 means exactly 1, untouched by the entity size. With an entity size of 4, fSize 0.5
  // gives 2 while fSize 0 gives 1.
  eSpawn.fSize = fSize != 0 ? fSize * _dp.fEntitySize : 1.0f;
  penDebris->Initialize(eSpawn);

  // A batch with no speed of its own gets no scatter; the spawner's speed and the upward push
  // still apply.
  const FLOAT fFactor = _dp.vSpeed.Length() == 0 ? 0.0f : _dp.fEntitySize;
  FLOAT3D vRandom;
  // Scatter per axis lies within the entity size times the cone size: 2 and 1.5 give -3 to 3. The
  // six draws are made in separate statements, and even when the factor is 0, so their order and
  // number stay the same for every piece.
  vRandom(1) = (penSpawner->FRnd() * 2 - 1) * fFactor * _dp.fConeSize;
  vRandom(2) = (penSpawner->FRnd() * 2 - 1) * fFactor * _dp.fConeSize;
  vRandom(3) = (penSpawner->FRnd() * 2 - 1) * fFactor * _dp.fConeSize;
  ANGLE3D aRotation;
  aRotation(1) = penSpawner->FRnd() * 360 - 180;
  aRotation(2) = penSpawner->FRnd() * 360 - 180;
  aRotation(3) = penSpawner->FRnd() * 360 - 180;
  FLOAT3D vUp;
  // The second column of the rotation matrix is the spawner's own up axis in world space, so
  // fSpeedUp pushes away from its feet even when it is tilted.
  const FLOATmatrix3D &m = penSpawner->GetRotationMatrix();
  vUp(1) = m(1, 2);
  vUp(2) = m(2, 2);
  vUp(3) = m(3, 2);
  const FLOAT3D vLaunch = _dp.vSpawnerSpeed + _dp.vSpeed + vRandom + vUp * _dp.fSpeedUp;
  if (auto *penMovable = dynamic_cast<CMovableEntity *>(penDebris.get())) {
    // The piece was created with zero angles, so its axes match the world's and the speed needs no
    // turning, unlike in Debris_Spawn_Template.
    penMovable->LaunchAsFreeProjectile(vLaunch, dynamic_cast<CMovableEntity *>(penSpawner));
    penMovable->SetDesiredRotation(aRotation);
  }
  return penDebris;
}

// Placement, speeds and size come straight from the caller, with no random part and no special
// meaning for size 0. Body type, trail, stain and colour still come from the last Debris_Begin.
CEntityPointer Debris_Spawn_Independent(CEntity *penSpawner, CEntity *penComponents, SLONG idModelComponent,
                                        SLONG idTextureComponent, SLONG idReflectionTextureComponent,
                                        SLONG idSpecularTextureComponent, SLONG idBumpTextureComponent,
                                        INDEX iModelAnim, FLOAT fSize, CPlacement3D plAbsolute, FLOAT3D vTranslation,
                                        FLOAT3D vRotation) {
  CEntityPointer penDebris = penSpawner->GetWorld()->CreateEntity_t(plAbsolute, CTFileName("Classes\\Debris.ecl"));
  ESpawnDebris eSpawn;
  FillDebrisEvent(eSpawn, penComponents, idModelComponent, idTextureComponent, idReflectionTextureComponent,
                  idSpecularTextureComponent, idBumpTextureComponent, iModelAnim);
  eSpawn.fSize = fSize;
  penDebris->Initialize(eSpawn);
  if (auto *penMovable = dynamic_cast<CMovableEntity *>(penDebris.get())) {
    penMovable->LaunchAsFreeProjectile(vTranslation, dynamic_cast<CMovableEntity *>(penSpawner));
    penMovable->SetDesiredRotation(vRotation);
  }
  return penDebris;
}

// Only builds the event; the caller creates the entity and initialises it. Fields not set here
// keep the event's defaults: no trail, no stain, white colour.
ESpawnDebris ComponentDebris(CEntity *penComponents, SLONG idModelComponent, SLONG idTextureComponent,
                             FLOAT fSize) {
  ESpawnDebris eSpawn;
  eSpawn.pmd = penComponents->GetModelDataForComponent(idModelComponent);
  eSpawn.ptd = penComponents->GetTextureDataForComponent(idTextureComponent);
  eSpawn.fSize = fSize;
  eSpawn.vStretch = FLOAT3D(1, 1, 1);
  return eSpawn;
}

// Surfaces not listed count as stone: 19 gives grass, 5 gives stone. Flesh, acid and underwater
// hits never come from here, so a caller has to choose those itself.
BulletHitType SurfaceToBulletHitType(INDEX iSurface) {
  switch (iSurface) {
    case 9: return BHT_BRUSH_SAND;
    case 12: return BHT_BRUSH_WATER;
    case 13: return BHT_BRUSH_RED_SAND;
    case 17: case 19: case 20: return BHT_BRUSH_GRASS;
    case 18: return BHT_BRUSH_WOOD;
    case 21: return BHT_BRUSH_SNOW;
    default: return BHT_BRUSH_STONE;
  }
}

// Uses the same surface numbers as SurfaceToBulletHitType; change both together, or a hit's stain
// and its particles will disagree.
EffectParticlesType SurfaceToEffectParticles(INDEX iSurface) {
  switch (iSurface) {
    case 9: return EPTT_BULLET_SAND;
    case 12: return EPTT_BULLET_WATER;
    case 13: return EPTT_BULLET_RED_SAND;
    case 17: case 19: case 20: return EPTT_BULLET_GRASS;
    case 18: return EPTT_BULLET_WOOD;
    case 21: return EPTT_BULLET_SNOW;
    default: return EPTT_BULLET_STONE;
  }
}

void SpawnBulletHitEffect(CEntity *penSpawner, BulletHitType bhtType, BOOL bSound, FLOAT3D vHitNormal,
                          FLOAT3D vHitPoint, FLOAT3D vIncommingBulletDir, FLOAT3D vDistance) {
  // Relies on the order of the hit types in their enum. A type inside the range but without a row
  // in the table below spawns nothing.
  if (bhtType < BHT_FLESH || bhtType > BHT_BRUSH_SNOW) return;
  ESpawnEffect eSpawn;
  eSpawn.colMuliplier = 0xFFFFFFFF;
  // Moved back a tenth of the direction vector, so that the effect starts just in front of the
  // surface and not in it.
  const CPlacement3D plEffect(vHitPoint - vIncommingBulletDir * 0.1f, penSpawner->GetPlacement().pl_OrientationAngle);

  if (bhtType == BHT_FLESH || bhtType == BHT_ACID) {
    const FLOAT fSpeed = vDistance.Length();
    // The lower bound also keeps the division by fSpeed below from zero, and the negated test
    // rejects a NaN. Half of the remaining hits are dropped at random; the draw is made before the
    // upper speed limit is tested, so moving that test would shift the random sequence.
    if (!(fSpeed > 0.01f) || (penSpawner->IRnd() & 1) != 0) return;
    eSpawn.betType = BEF_BLOODSPILL;
    eSpawn.colMuliplier = bhtType == BHT_ACID ? 0x00FA00FF : 0xFA1414FF;
    eSpawn.vNormal = vHitNormal;
    if (!(fSpeed < 25.0f)) return;
    const FLOAT3D vD = vDistance / fSpeed;
    // Removes the part along the normal, leaving the direction within the surface. For a unit
    // normal its length is the sine of the angle to the normal: 30 degrees off gives 0.5 and a
    // stretch of 1.5, a grazing hit gives 3, a straight one is raised to 1.
    const FLOAT3D vAlong = vD - vHitNormal * (vD % vHitNormal);
    FLOAT fStretch = 3 * vAlong.Length();
    if (fStretch < 1) fStretch = 1;
    if (fStretch > 3) fStretch = 3;
    // Size grows with the logarithm of the speed: 10 gives 1, while 2 gives 0.3 and is raised to
    // 0.5.
    FLOAT fSize = log10f(fSpeed);
    if (!(fSize >= 0.5f)) fSize = 0.5f;
    if (fSize > 2.0f) fSize = 2.0f;
    eSpawn.vStretch = FLOAT3D(fSize, fStretch * fSize, 1);
    eSpawn.vDirection = vAlong;
    CEntity *pen = CreateOrDie(penSpawner, plEffect, "Classes\\BasicEffect.ecl",
                               TRANS("Cannot create basic effect class: %s"));
    pen->Initialize(eSpawn);
    return;
  }

  // One row per brush hit type, with the audible and the silent effect; flesh and acid have
  // already returned above. A new surface needs a row here and a place inside the range tested at
  // the top.
  static const struct {
    BulletHitType bht;
    BasicEffectType betSound;
    BasicEffectType betSilent;
  } aStains[] = {
      {.bht = BHT_BRUSH_STONE, .betSound = BEF_BULLETSTAINSTONE, .betSilent = BEF_BULLETSTAINSTONENOSOUND},
      {.bht = BHT_BRUSH_SAND, .betSound = BEF_BULLETSTAINSAND, .betSilent = BEF_BULLETSTAINSANDNOSOUND},
      {.bht = BHT_BRUSH_WATER, .betSound = BEF_BULLETSTAINWATER, .betSilent = BEF_BULLETSTAINWATERNOSOUND},
      {.bht = BHT_BRUSH_UNDER_WATER,
       .betSound = BEF_BULLETSTAINUNDERWATER,
       .betSilent = BEF_BULLETSTAINUNDERWATERNOSOUND},
      {.bht = BHT_BRUSH_RED_SAND, .betSound = BEF_BULLETSTAINREDSAND, .betSilent = BEF_BULLETSTAINREDSANDNOSOUND},
      {.bht = BHT_BRUSH_GRASS, .betSound = BEF_BULLETSTAINGRASS, .betSilent = BEF_BULLETSTAINGRASSNOSOUND},
      {.bht = BHT_BRUSH_WOOD, .betSound = BEF_BULLETSTAINWOOD, .betSilent = BEF_BULLETSTAINWOODNOSOUND},
      {.bht = BHT_BRUSH_SNOW, .betSound = BEF_BULLETSTAINSNOW, .betSilent = BEF_BULLETSTAINSNOWNOSOUND},
  };
  for (const auto &stain : aStains) {
    if (stain.bht != bhtType) continue;
    eSpawn.betType = bSound ? stain.betSound : stain.betSilent;
    // The reflection below needs a unit normal: direction (1, -1, 0) on normal (0, 1, 0) has dot
    // product -1 and leaves as (1, 1, 0).
    eSpawn.vNormal = vHitNormal;
    // The stain sprays along the bullet's direction reflected on the surface.
    eSpawn.vDirection = vIncommingBulletDir - vHitNormal * (2 * (vHitNormal % vIncommingBulletDir));
    CEntity *pen = CreateOrDie(penSpawner, plEffect, "Classes\\BasicEffect.ecl",
                               TRANS("Cannot create basic effect class: %s"));
    pen->Initialize(eSpawn);
    return;
  }
}

void KickEntity(CEntity *penTarget, FLOAT3D vSpeed) {
  if (penTarget == nullptr || !penTarget->IsAllowedForPrediction()) return;
  auto *pei = static_cast<EntityInfo *>(penTarget->GetEntityInfo());
  if (pei == nullptr || !(penTarget->GetPhysicsFlags() & EPF_MOVABLE)) return;
  // A body without mass cannot be thrown: the standard records have none.
  if (!(pei->eil_fMass > 0)) return;
  auto *penMovable = dynamic_cast<CMovableEntity *>(penTarget);
  if (penMovable == nullptr) return;
  // Replaces the current speed instead of adding to it. Mass 100 is the reference: a body of 50
  // gets twice vSpeed, one of 200 half.
  penMovable->en_vCurrentTranslationAbsolute = vSpeed * (100.0f / pei->eil_fMass);
  // A body at rest may not be in the list of movers, and its new speed would then not be acted on.
  penMovable->AddToMovers();
}

void SpawnRangeSound(CEntity *penPlayer, CEntity *penPos, SoundType st, FLOAT fRange) {
  if (penPlayer == nullptr || penPos == nullptr || !penPlayer->IsDerivedFromClass(vl::names::Player)) return;
  ESound eSound;
  eSound.sndtType = st;
  eSound.penTarget = penPlayer;
  const FLOAT3D &v = penPos->GetPlacement().pl_PositionVector;
  // The range is a cube around penPos, not a sphere: with fRange 10 its corners lie about 17.3
  // away.
  penPos->SendEventInRange(eSound, FLOATaabbox3D(v - FLOAT3D(fRange, fRange, fRange), v + FLOAT3D(fRange, fRange, fRange)));
}

// The component numbers are looked up in pen's class, which need not be the entity that shows the
// model. Model and base texture are looked up without a test for 0, so both must be given.
void SetComponents(CEntity *pen, CModelObject &mo, ULONG ulIDModel, ULONG ulIDTexture, ULONG ulIDReflectionTexture,
                   ULONG ulIDSpecularTexture, ULONG ulIDBumpTexture) {
  mo.SetData(pen->GetModelDataForComponent(ulIDModel));
  mo.mo_toTexture.SetData(pen->GetTextureDataForComponent(ulIDTexture));
  // The other maps are optional: component 0 leaves the slot empty.
  mo.mo_toReflection.SetData(ulIDReflectionTexture != 0 ? pen->GetTextureDataForComponent(ulIDReflectionTexture) : nullptr);
  mo.mo_toSpecular.SetData(ulIDSpecularTexture != 0 ? pen->GetTextureDataForComponent(ulIDSpecularTexture) : nullptr);
  mo.mo_toBump.SetData(ulIDBumpTexture != 0 ? pen->GetTextureDataForComponent(ulIDBumpTexture) : nullptr);
}

void AddAttachmentToModel(CEntity *pen, CModelObject &mo, INDEX iAttachment, ULONG ulIDModel, ULONG ulIDTexture,
                          ULONG ulIDReflectionTexture, ULONG ulIDSpecularTexture, ULONG ulIDBumpTexture) {
  CAttachmentModelObject *pamo = mo.AddAttachmentModel(iAttachment);
  // Without an attachment object there is nothing to dress, and the caller is not told.
  if (pamo == nullptr) return;
  SetComponents(pen, pamo->amo_moModelObject, ulIDModel, ulIDTexture, ulIDReflectionTexture, ulIDSpecularTexture,
                ulIDBumpTexture);
}

void RemoveAttachmentFromModel(CModelObject &mo, INDEX iAttachment) { mo.RemoveAttachmentModel(iAttachment); }

CEntityPointer Debris_Spawn_Template(EntityInfoBodyType eibt, DebrisParticlesType dptParticles,
                                     BasicEffectType betStain, CEntity *penmhDestroyed, CEntity *penComponents,
                                     CEntity *penmhTemplate, FLOAT3D vStretch, FLOAT fSize, CPlacement3D plAbsolute,
                                     FLOAT3D vLaunchSpeed, ANGLE3D aRotSpeed, BOOL bDebrisImmaterialASAP,
                                     FLOAT fDustStretch, COLOR colBurning) {
  // Tested before anything is created, so a missing template or one without a model object leaves
  // no half-made piece in the world.
  if (penmhTemplate == nullptr || penmhTemplate->GetModelObject() == nullptr) return nullptr;
  CModelObject &moTemplate = *penmhTemplate->GetModelObject();
  CEntityPointer penDebris = penmhDestroyed->GetWorld()->CreateEntity_t(plAbsolute, CTFileName("Classes\\Debris.ecl"));
  ESpawnDebris eSpawn;
  eSpawn.Eeibt = eibt;
  eSpawn.dptParticles = dptParticles;
  eSpawn.betStain = betStain;
  // Takes what the template shows at this moment, including its current animation, rather than
  // components of a class.
  eSpawn.pmd = moTemplate.GetData();
  eSpawn.ptd = moTemplate.mo_toTexture.GetData();
  eSpawn.ptdRefl = moTemplate.mo_toReflection.GetData();
  eSpawn.ptdSpec = moTemplate.mo_toSpecular.GetData();
  eSpawn.ptdBump = moTemplate.mo_toBump.GetData();
  eSpawn.iModelAnim = moTemplate.ao_iCurrentAnim;
  eSpawn.fSize = 1.0f;
  eSpawn.vStretch = vStretch;
  eSpawn.colDebris = colBurning;
  eSpawn.bImmaterialASAP = bDebrisImmaterialASAP;
  eSpawn.fDustStretch = fDustStretch;
  eSpawn.penFallFXPapa = penmhTemplate;
  // The destroyed holder's own shading, when it asks for a fully customised one.
  const CEntityProperty *pepShading = penmhDestroyed->PropertyForName("Custom shading");
  // Looked up by editor name, so a destroyed entity of any class will do; one without the property
  // keeps the event's default shading. The type is tested before the value is read as an INDEX.
  // Renaming the property would switch this off without an error.
  if (pepShading != nullptr && pepShading->ep_eptType == CEntityProperty::EPT_ENUM &&
      penmhDestroyed->PropertyValue<INDEX>(pepShading) == 1) {
    const CEntityProperty *pepDir = penmhDestroyed->PropertyForName("Light direction");
    const CEntityProperty *pepAmbient = penmhDestroyed->PropertyForName("Ambient color");
    const CEntityProperty *pepLight = penmhDestroyed->PropertyForName("Light color");
    eSpawn.bCustomShading = TRUE;
    // Each property is optional by itself: one that is missing leaves the event's default, such as
    // white for either colour.
    if (pepDir != nullptr) eSpawn.aShadingDirection = penmhDestroyed->PropertyValue<FLOAT3D>(pepDir);
    if (pepAmbient != nullptr) eSpawn.colCustomAmbient = penmhDestroyed->PropertyValue<COLOR>(pepAmbient);
    if (pepLight != nullptr) eSpawn.colCustomDiffuse = penmhDestroyed->PropertyValue<COLOR>(pepLight);
  }
  penDebris->Initialize(eSpawn);
  if (auto *penMovable = dynamic_cast<CMovableEntity *>(penDebris.get())) {
    // The launch speed is given in world axes: turn it into the debris' own frame.
    const FLOATmatrix3D &m = penDebris->GetRotationMatrix();
    // Indexing m(j, i) multiplies by the transposed matrix, which for a rotation is its inverse.
    // If the debris' first axis points along world -z, a launch of (0, 0, -5) becomes (5, 0, 0).
    FLOAT3D vRelative;
    for (INDEX i = 1; i <= 3; i++) {
      vRelative(i) = 0;
      for (INDEX j = 1; j <= 3; j++) vRelative(i) += vLaunchSpeed(j) * m(j, i);
    }
    penMovable->LaunchAsFreeProjectile(vRelative, dynamic_cast<CMovableEntity *>(penmhDestroyed));
    penMovable->SetDesiredRotation(aRotSpeed);
  }
  return penDebris;
}
