#pragma once
// Objects that play assets: animations, textures, models with their attachments, sounds, skeletal model
// instances, and the light-source and lens-flare records. Their data comes from the asset registry
// (Engine/Assets/Registry.h); times are game time (_pTimer->CurrentTick()). Everything that affects
// play is saved by Write_t and read back by Read_t, so saving, loading and saving again gives the same
// bytes.
#include <Engine/Assets/Registry.h>
#include <Engine/Base/FileName.h>
#include <Engine/Base/Stream.h>
#include <Engine/Entities/Flags.h>
#include <Engine/Math/Math.h>
#include <Engine/Physics/Brush.h>
#include <list>
#include <vector>

class CEntity;

// Animations of a data record, played by index with the animation play flags (AOF_*). An index outside
// the data's animations stands for animation 0; without data an animation has length 0.
class ENGINE_API CAnimObject {
public:
  CTFileName ao_fnmAnimData;  // the file of the data ("" without data)
  CAssetHold<CAnimData> ao_padData;
  INDEX ao_iCurrentAnim = 0;  // asked for last
  ULONG ao_ulFlags = 0;
  TIME ao_tmAnimStart = 0;    // may lie ahead after a smooth change
  // Shown until the current animation starts.
  INDEX ao_iLastAnim = 0;
  ULONG ao_ulLastFlags = 0;
  TIME ao_tmLastAnimStart = 0;

  // An empty name leaves the object without data. Throws when the file cannot be loaded; the object
  // then stays as it was.
  void SetData_t(const CTFileName &fnmAnim);
  void SetData(CAnimData *pad);
  CAnimData *GetData() const { return ao_padData; }

  // Starts an animation: at once; with AOF_SMOOTHCHANGE when the frame now shown ends (AOF_IMMEDIATE
  // cancels that); with AOF_NORESTART not at all while the same animation still plays, only its flags
  // change.
  void PlayAnim(INDEX iNew, ULONG ulFlags);
  // Plays an animation looping, without restarting it when it plays already.
  void StartAnim(INDEX iNew);
  // Moves the animation tmOffset seconds ahead (back for a negative offset).
  void OffsetPhase(TIME tmOffset);
  INDEX GetAnim() const { return ao_iCurrentAnim; }
  INDEX GetAnimsCt() const { return ao_padData != nullptr ? ao_padData->GetAnimsCt() : 0; }
  FLOAT GetAnimLength(INDEX iAnim) const;
  FLOAT GetCurrentAnimLength() const { return GetAnimLength(ao_iCurrentAnim); }
  // A looping animation never finishes; one scheduled to start later has not finished either.
  BOOL IsAnimFinished() const;
  // Seconds since the current animation started (0 before it starts).
  TIME GetPassedTime() const;
  // The values of the frame shown now and of the next one, and how far the blend to it has come.
  void GetFrame(INDEX &iFrame0, INDEX &iFrame1, FLOAT &fRatio) const;
  INDEX GetFrame() const;

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
  void Write_t(CStreamRun &strm) const;
  // The animation state alone, for objects that save their data's name themselves.
  void WriteState_t(CTStream &strm) const;
  void WriteState_t(CStreamRun &strm) const;
  void ReadState_t(CTStream &strm);
};

class ENGINE_API CTextureObject : public CAnimObject {
public:
  // An empty name leaves the object without data; throws when the file is missing.
  void SetData_t(const CTFileName &fnmTexture);
  void SetData(CTextureData *ptd);
  CTextureData *GetData() const;
  const CTFileName &GetName() const { return ao_fnmAnimData; }
  // The picture's size as drawn (the data's GetPixWidth and GetPixHeight: the stored size shifted right
  // by the first mip level); 0 without data.
  INDEX GetWidth() const;
  INDEX GetHeight() const;
  INDEX GetPixWidth() const { return GetWidth(); }
  INDEX GetPixHeight() const { return GetHeight(); }

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
  void Write_t(CStreamRun &strm) const;
};

class CAttachmentModelObject;
class CRenderModel;

// A model's stretch is kept within what a box of the world holds: each factor at most the world's range
// either way, and one that is not a number no stretch at all.
constexpr FLOAT MAX_STRETCH = WORLD_RANGE;
inline FLOAT LimitedStretch(FLOAT f) {
  if (!(f == f)) return 1.0f;
  return f > MAX_STRETCH ? MAX_STRETCH : f < -MAX_STRETCH ? -MAX_STRETCH : f;
}
inline FLOAT3D LimitedStretch(const FLOAT3D &v) {
  return FLOAT3D(LimitedStretch(v(1)), LimitedStretch(v(2)), LimitedStretch(v(3)));
}
inline BOOL WithinStretch(const FLOAT3D &v) {
  for (INDEX i = 1; i <= 3; i++) {
    if (!(v(i) >= -MAX_STRETCH && v(i) <= MAX_STRETCH)) return FALSE;
  }
  return TRUE;
}

// The entity whose collision box a model's data and stretch give: it hears of every change to them, so
// that the world's index looks at its box again. A copy of the model belongs to no entity until one
// takes it.
class ENGINE_API CBoxOwner {
public:
  CEntity *bo_pen = nullptr;
  CBoxOwner() = default;
  CBoxOwner(const CBoxOwner &) {}
  CBoxOwner &operator=(const CBoxOwner &) { return *this; }
  void Changed() const;
};

class ENGINE_API CModelObject : public CAnimObject {
public:
  CTFileName mo_fnmModel;
  CTextureObject mo_toTexture;
  CTextureObject mo_toReflection;
  CTextureObject mo_toSpecular;
  CTextureObject mo_toBump;
  FLOAT3D mo_Stretch = FLOAT3D(1, 1, 1);
  COLOR mo_colBlendColor = 0xFFFFFFFF;
  std::list<CAttachmentModelObject> mo_lhAttachments;  // by attachment position, ascending
  CBoxOwner mo_boOwner;

  // An empty name leaves the object without model; throws when the file cannot be loaded. Animation,
  // textures and attachments stay.
  void SetData_t(const CTFileName &fnmModel);
  void SetData(CModelData *pmd);
  CModelData *GetData() const;
  const CTFileName &GetName() const { return mo_fnmModel; }
  void SetTextureData(CTextureData *ptd) { mo_toTexture.SetData(ptd); }
  // The textures and attachments the model data names as its own.
  void AutoSetTextures();
  void AutoSetAttachments();

  // Stretches the model and every attached model; StretchSingleModel only this one. Each factor is kept
  // within what a box of the world holds (LimitedStretch).
  void StretchModel(const FLOAT3D &vStretch);
  void StretchSingleModel(const FLOAT3D &vStretch) {
    mo_Stretch = LimitedStretch(vStretch);
    mo_boOwner.Changed();
  }
  COLOR GetModelColor() const { return mo_colBlendColor; }
  void SetModelColor(COLOR col) { mo_colBlendColor = col; }

  // Adds the attachment at a position of the model data, replacing one already there, placed where the
  // data puts it; nullptr (nothing added) when the model has no such position.
  CAttachmentModelObject *AddAttachmentModel(INDEX iAttachment);
  CAttachmentModelObject *GetAttachmentModel(INDEX iAttachment);
  void RemoveAttachmentModel(INDEX iAttachment);
  void RemoveAllAttachmentModels() { mo_lhAttachments.clear(); }

  // Boxes in the model's own frame, stretched; empty (a point at the origin) without data.
  void GetCurrentFrameBBox(FLOATaabbox3D &box) const;
  void GetAllFramesBBox(FLOATaabbox3D &box) const;
  INDEX GetCollisionBoxCount() const;
  // An index outside the boxes stands for box 0.
  FLOATaabbox3D GetCollisionBox(INDEX iBox) const;
  BOOL IsModelVisible(FLOAT fMipFactor) const;
  // Appends the vertices of the model and its attachments, stretched, turned by the rotation and moved
  // to the position; each moved fNormalOffset away from the model's centre. The mip factor does not
  // change them.
  void GetModelVertices(std::vector<FLOAT3D> &avVertices, const FLOATmatrix3D &mRotation, const FLOAT3D &vPosition,
                        FLOAT fNormalOffset, FLOAT fMipFactor) const;

  void Copy(const CModelObject &moOther) {
    *this = moOther;
    mo_boOwner.Changed();
  }
  // Drawing through the render stand-in (Engine/Render/ModelRender.h): the set-up takes the model's
  // light and colour, the render records the draw.
  void SetupModelRendering(CRenderModel &rm);
  void RenderModel(CRenderModel &rm);
  // Takes over the other's animation, colour and stretch, and those of its attachments at the positions
  // this one has too.
  void Synchronize(const CModelObject &moOther);

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
  void Write_t(CStreamRun &strm) const;
};

class ENGINE_API CAttachmentModelObject {
public:
  INDEX amo_iAttachedPosition = 0;
  CPlacement3D amo_plRelative = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));  // in the parent's frame
  CModelObject amo_moModelObject;
};

// A channel that plays one sound at a time. Starts and stops are recorded (_pRecorder->rec_asSounds).
class ENGINE_API CSoundObject {
public:
  CEntity *so_penEntity = nullptr;  // owner; not counted, the owner outlives its sounds
  CTFileName so_fnmSound;           // the sound started last
  ULONG so_ulFlags = 0;             // its play flags, with SOF_PLAYING from its start until a stop
  FLOAT so_fFalloff = 0, so_fHotSpot = 0, so_fVolume = 1, so_fPitch = 1;
  TIME so_tmStart = 0;
  FLOAT so_fLength = 0;             // seconds the sound lasts once
  // What its owner mixes it at, set directly (the music holder's fades); not saved: an owner that sets
  // them sets them again after a load.
  FLOAT so_fLeftVolume = 1, so_fRightVolume = 1;

  void SetOwner(CEntity *pen) { so_penEntity = pen; }
  void Set3DParameters(FLOAT fFalloff, FLOAT fHotSpot, FLOAT fVolume, FLOAT fPitch);
  // Starts the sound at once, replacing what the object plays. Throws when the file cannot be loaded;
  // what the object played then goes on.
  void Play_t(const CTFileName &fnmSound, ULONG ulFlags);
  // Stops the sound; recorded when it was playing.
  void Stop();
  // Stops without a record (resetting an object).
  void Stop_internal() { so_ulFlags &= ~(ULONG)SOF_PLAYING; }
  void SetVolume(FLOAT fLeft, FLOAT fRight) {
    so_fLeftVolume = fLeft;
    so_fRightVolume = fRight;
  }
  // Pausing keeps the sound started and silent; its clock runs on (a once sound may end while paused).
  // Recorded when they change what is heard of a playing sound.
  void Pause();
  void Resume();
  BOOL IsPaused() const { return (so_ulFlags & SOF_PAUSED) != 0; }
  // A looping sound plays until stopped, another one for its length.
  BOOL IsPlaying() const;
  const CTFileName &GetName() const { return so_fnmSound; }

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
};

// Play flags of skeletal animations (CModelInstance::AddAnimation).
enum KinroAnimFlags : ULONG {
  AN_LOOPED = 0x01,     // repeats
  AN_CLEAR = 0x02,      // the animations playing before it stop
  AN_NORESTART = 0x04,  // an animation with that ID that still plays goes on
  AN_FADEIN = 0x08,     // blends in from the pose shown; starts at once
};

struct ENGINE_API CKinroAnimPlay {
  INDEX kap_iAnimID = -1;  // string-table ID of the animation's name
  ULONG kap_ulFlags = 0;
  FLOAT kap_fStrength = 1;
  INDEX kap_iGroupID = 0;
  FLOAT kap_fSpeed = 1;
  TIME kap_tmStart = 0;
};

// A skeletal model: animations and collision boxes by name (string-table IDs, kinro_GetIDFromStringTable).
class ENGINE_API CModelInstance {
public:
  CTFileName mi_fnmSource;
  CAssetHold<CModelData> mi_pmdData;
  FLOAT3D mi_vStretch = FLOAT3D(1, 1, 1);
  COLOR mi_colModelColor = 0xFFFFFFFF;
  INDEX mi_iCurrentBBox = 0;  // the collision box the entity uses now
  std::vector<CKinroAnimPlay> mi_aAnims;
  CBoxOwner mi_boOwner;

  // Empties the instance: no model, no animations, no stretch, white.
  void Clear();
  // Loads a skeletal model file; an empty name clears the model. Throws when it cannot be loaded; the
  // instance then stays as it was.
  void SetModel_t(const CTFileName &fnmSource);
  CModelData *GetData() const { return mi_pmdData; }

  // Starts the animation with that name ID. An animation the model lacks is not started.
  void AddAnimation(INDEX iAnimID, ULONG ulFlags, FLOAT fStrength, INDEX iGroupID, FLOAT fSpeedMul = 1.0f);
  BOOL IsAnimationPlaying(INDEX iAnimID) const;
  // Seconds of the animation at normal speed; 0 when the model lacks it.
  FLOAT GetAnimLength(INDEX iAnimID) const;

  void StretchModel(const FLOAT3D &vStretch) {
    mi_vStretch = LimitedStretch(vStretch);
    mi_boOwner.Changed();
  }
  void StretchSingleModel(const FLOAT3D &vStretch) { StretchModel(vStretch); }
  COLOR GetModelColor() const { return mi_colModelColor; }
  void SetModelColor(COLOR col) { mi_colModelColor = col; }

  // The index of the collision box with that name ID; 0 when the model has none of that name.
  INDEX GetColisionBoxIndex(INDEX iBoxID) const;
  // The collision box in use, stretched.
  FLOATaabbox3D GetCurrentColisionBox() const { return GetCollisionBox(mi_iCurrentBBox); }
  INDEX GetCollisionBoxCount() const;
  FLOATaabbox3D GetCollisionBox(INDEX iBox) const;
  BOOL IsModelVisible(FLOAT fMipFactor) const;
  void GetModelVertices(std::vector<FLOAT3D> &avVertices, const FLOATmatrix3D &mRotation, const FLOAT3D &vPosition,
                        FLOAT fNormalOffset, FLOAT fMipFactor) const;

  void Read_t(CTStream &strm);
  void Write_t(CTStream &strm) const;
};

// One sprite of a lens flare.
class ENGINE_API COneLensFlare {
public:
  CTextureObject olf_toTexture;
  FLOAT olf_fPosition = 0;      // along the flare line
  FLOAT olf_fSizeAcross = 0;
  FLOAT olf_fSizeDown = 0;
  FLOAT olf_fFactor1 = 0, olf_fFactor2 = 0, olf_fFactor3 = 0;
  ANGLE olf_aAngle = 0;
  ULONG olf_ulFlags = 0;
};

// The flares drawn along the line through a visible light, and the glare values. The flare array is
// the type's own: made with new[] and freed with delete[].
class ENGINE_API CLensFlareType {
public:
  INDEX lft_ctFlares = 0;
  COneLensFlare *lft_aolfFlares = nullptr;
  FLOAT lft_afGlare[4] = {0, 0, 0, 0};

  CLensFlareType() = default;
  ~CLensFlareType() { delete[] lft_aolfFlares; }
  CLensFlareType(const CLensFlareType &) = delete;
  CLensFlareType &operator=(const CLensFlareType &) = delete;
};

// A light as the engine keeps it. Nothing is lit: the record holds what a renderer would use.
// Where a player hears from. Linked listeners are the ones the sound library mixes for; a copy starts
// unlinked, so a prediction copy of a player never hears twice.
class ENGINE_API CSoundListener {
public:
  FLOAT3D sli_vPosition = FLOAT3D(0, 0, 0);
  FLOATmatrix3D sli_mRotation;
  FLOAT sli_fVolume = 1.0f;
  FLOAT3D sli_vSpeed = FLOAT3D(0, 0, 0);
  CEntity *sli_penEntity = nullptr;  // not counted
  INDEX sli_iFilter = 0;
  INDEX sli_iEnvironment = 0;        // the environment type heard in (CEnvironmentType::et_iType)
  FLOAT sli_fEnvironmentSize = 0.0f;  // and its size (CEnvironmentType::et_fSize)
  BOOL sli_bLinked = FALSE;

  CSoundListener() { sli_mRotation.Diagonal(1.0f); }
  CSoundListener(const CSoundListener &other) { CopyValues(other); }
  CSoundListener &operator=(const CSoundListener &other) {
    if (this != &other) {
      sli_bLinked = FALSE;
      CopyValues(other);
    }
    return *this;
  }

private:
  void CopyValues(const CSoundListener &other) {
    sli_vPosition = other.sli_vPosition;
    sli_mRotation = other.sli_mRotation;
    sli_fVolume = other.sli_fVolume;
    sli_vSpeed = other.sli_vSpeed;
    sli_penEntity = other.sli_penEntity;
    sli_iFilter = other.sli_iFilter;
    sli_iEnvironment = other.sli_iEnvironment;
    sli_fEnvironmentSize = other.sli_fEnvironmentSize;
  }
};

class ENGINE_API CLightSource {
public:
  CEntity *ls_penEntity = nullptr;  // owner; not counted
  ULONG ls_ulFlags = 0;
  FLOAT ls_rHotSpot = 0;
  FLOAT ls_rFallOff = 0;
  COLOR ls_colColor = 0;
  COLOR ls_colAmbient = 0;
  UBYTE ls_ubPolygonalMask = 0;
  FLOAT ls_fNearClipDistance = 0;
  FLOAT ls_fFarClipDistance = 0;
  CLensFlareType *ls_plftLensFlare = nullptr;
  CAnimObject *ls_paoLightAnimation = nullptr;
  CAnimObject *ls_paoAmbientLightAnimation = nullptr;
  INDEX ls_ctApplied = 0;  // how often parameters were handed to it

  // Takes the record's parameters; its owner too when it names one.
  void SetLightSource(const CLightSource &lsOriginal);
  // The same; kept apart for callers that set a light for the first time.
  void SetLightSourceWithNoDiscarding(const CLightSource &lsOriginal) { SetLightSource(lsOriginal); }
};
