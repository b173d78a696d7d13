#pragma once
// Helpers that create short-lived entities or dress models: reminders, flames, debris, bullet marks,
// kicks and noises.
#include <Vorlund/Common/SpawnEvents.h>

// A one-shot reminder that sends EReminder with the value back to the owner after the wait.
VL_API CEntityPointer SpawnReminder(CEntity *penOwner, FLOAT fWaitTime, INDEX iValue);
// A cyclic reminder that sends EReminder with the value to the owner every period until it is destroyed.
VL_API CEntityPointer SpawnCyclicReminder(CEntity *penOwner, FLOAT fPeriod, INDEX iValue);
// A flame on the burning entity; none when owner and burning entity are the same.
VL_API CEntityPointer SpawnFlame(CEntity *penOwner, CEntity *penAttach, const FLOAT3D &vSource);

// Stores the parameters of the Debris_Spawn calls that follow.
VL_API void Debris_Begin(EntityInfoBodyType eibt, DebrisParticlesType dptParticles, BasicEffectType betStain,
                         FLOAT fEntitySize, const FLOAT3D &vSpeed, const FLOAT3D &vSpawnerSpeed, FLOAT fConeSize,
                         FLOAT fSpeedUp, COLOR colDebris = 0xFFFFFFFF);
// The pieces one blow-up throws at most: a count a save or level gives beyond it would fill the world.
inline constexpr INDEX MAX_DEBRIS_PIECES = 256;
inline INDEX DebrisPieces(INDEX ct) { return ct < 0 ? 0 : ct > MAX_DEBRIS_PIECES ? MAX_DEBRIS_PIECES : ct; }
VL_API CEntityPointer Debris_Spawn(CEntity *penSpawner, CEntity *penComponents, SLONG idModelComponent,
                                   SLONG idTextureComponent, SLONG idReflectionTextureComponent,
                                   SLONG idSpecularTextureComponent, SLONG idBumpTextureComponent,
                                   INDEX iModelAnim, FLOAT fSize, const FLOAT3D &vPosRatio);
VL_API CEntityPointer Debris_Spawn_Independent(CEntity *penSpawner, CEntity *penComponents, SLONG idModelComponent,
                                               SLONG idTextureComponent, SLONG idReflectionTextureComponent,
                                               SLONG idSpecularTextureComponent, SLONG idBumpTextureComponent,
                                               INDEX iModelAnim, FLOAT fSize, CPlacement3D plAbsolute,
                                               FLOAT3D vTranslation, FLOAT3D vRotation);

// One piece of debris of a model and a texture component, plainly shaded and unstretched; the caller
// adds its body type, particles, stain and dust.
VL_API ESpawnDebris ComponentDebris(CEntity *penComponents, SLONG idModelComponent, SLONG idTextureComponent,
                                    FLOAT fSize);

VL_API BulletHitType SurfaceToBulletHitType(INDEX iSurface);
VL_API EffectParticlesType SurfaceToEffectParticles(INDEX iSurface);
// The mark or blood spill of one bullet hit.
VL_API void SpawnBulletHitEffect(CEntity *penSpawner, BulletHitType bhtType, BOOL bSound, FLOAT3D vHitNormal,
                                 FLOAT3D vHitPoint, FLOAT3D vIncommingBulletDir, FLOAT3D vDistance);
// Throws a movable body: its speed becomes the kick over its mass.
VL_API void KickEntity(CEntity *penTarget, FLOAT3D vSpeed);
// One debris piece cut from a template model holder (its model, textures and animation), or none without
// a template. Holders are reached through their properties ("Custom shading", "Light direction", ...).
VL_API CEntityPointer Debris_Spawn_Template(EntityInfoBodyType eibt, DebrisParticlesType dptParticles,
                                            BasicEffectType betStain, CEntity *penmhDestroyed, CEntity *penComponents,
                                            CEntity *penmhTemplate, FLOAT3D vStretch, FLOAT fSize,
                                            CPlacement3D plAbsolute, FLOAT3D vLaunchSpeed, ANGLE3D aRotSpeed,
                                            BOOL bDebrisImmaterialASAP, FLOAT fDustStretch, COLOR colBurning);
// Dresses a model object from components of an entity's class; texture maps with ID 0 stay empty.
VL_API void SetComponents(CEntity *pen, CModelObject &mo, ULONG ulIDModel, ULONG ulIDTexture,
                          ULONG ulIDReflectionTexture, ULONG ulIDSpecularTexture, ULONG ulIDBumpTexture);
VL_API void AddAttachmentToModel(CEntity *pen, CModelObject &mo, INDEX iAttachment, ULONG ulIDModel,
                                 ULONG ulIDTexture, ULONG ulIDReflectionTexture, ULONG ulIDSpecularTexture,
                                 ULONG ulIDBumpTexture);
VL_API void RemoveAttachmentFromModel(CModelObject &mo, INDEX iAttachment);
// A noise that enemies in range may hear.
VL_API void SpawnRangeSound(CEntity *penPlayer, CEntity *penPos, SoundType st, FLOAT fRange);
