#pragma once
// The entity bases the module's classes derive from, and the machinery that runs their state procedures.
#include <Engine/Base/CTString.h>
#include <Engine/Base/FileName.h>
#include <Engine/Base/Stream.h>
#include <Engine/Entities/Assets.h>
#include <Engine/Entities/DamageTypes.h>
#include <Engine/Entities/EntityClass.h>
#include <Engine/Entities/EntityEvent.h>
#include <Engine/Entities/EntityPointer.h>
#include <Engine/Entities/Flags.h>
#include <Engine/Entities/PlayerCharacter.h>
#include <Engine/Math/Math.h>
#include <optional>
#include <vector>

class CWorld;
class CModelData;
class CLastPositions;
class CTextureData;
class CLightSource;
class CAnimData;
class CFieldSettings;
class CDrawPort;
class CBrushPolygon;
class CBrushSector;
struct CStateRow;
class CBrush;
class CPhysicsLink;
class CPlayerAction;
struct CForceStrength;
struct CFogParameters;
struct CHazeParameters;
struct CMirrorParameters;
struct CGradientParameters;
struct EntityInfo;
struct CEntityStatistics;
struct CClassRuntime;

// Engine events that carry data.
class ENGINE_API EVoid : public TEntityEvent<EVoid, EVENTCODE_EVoid> {};
class ENGINE_API EInternal : public TEntityEvent<EInternal, EVENTCODE_EInternal> {};
class ENGINE_API EReturn : public TEntityEvent<EReturn, EVENTCODE_EReturn> {};
class ENGINE_API EBegin : public TEntityEvent<EBegin, EVENTCODE_EBegin> {};
class ENGINE_API ETimer : public TEntityEvent<ETimer, EVENTCODE_ETimer> {};
class ENGINE_API ETouch : public TEntityEvent<ETouch, EVENTCODE_ETouch> {
public:
  CEntityPointer penOther;
  BOOL bThisMoved = FALSE;
  FLOATplane3D plCollision;  // the surface met; its normal points toward the receiver
  // The receiver's velocity just before the contact: what a mover that stops or slides there hit with.
  FLOAT3D vVelocity = FLOAT3D(0, 0, 0);
};
class ENGINE_API EPass : public TEntityEvent<EPass, EVENTCODE_EPass> {
public:
  CEntityPointer penOther;
  BOOL bThisMoved = FALSE;
};
class ENGINE_API EBlock : public TEntityEvent<EBlock, EVENTCODE_EBlock> {
public:
  CEntityPointer penOther;
  FLOATplane3D plCollision;
};
class ENGINE_API EWouldFall : public TEntityEvent<EWouldFall, EVENTCODE_EWouldFall> {
public:
  FLOAT3D vDirection;
};
class ENGINE_API ETeleport : public TEntityEvent<ETeleport, EVENTCODE_ETeleport> {};
class ENGINE_API EPreLevelChange : public TEntityEvent<EPreLevelChange, EVENTCODE_EPreLevelChange> {
public:
  INDEX iUserData = 0;
};
class ENGINE_API EPostLevelChange : public TEntityEvent<EPostLevelChange, EVENTCODE_EPostLevelChange> {
public:
  INDEX iUserData = 0;
};
class ENGINE_API EStartZoning : public TEntityEvent<EStartZoning, EVENTCODE_EStartZoning> {
public:
  TIME tmSent = 0;
};
class ENGINE_API EDamage : public TEntityEvent<EDamage, EVENTCODE_EDamage> {
public:
  CEntityPointer penInflictor;
  FLOAT3D vDirection;
  FLOAT3D vHitPoint;
  FLOAT fAmount = 0;
  INDEX dmtType = 0;
};
class ENGINE_API EDeath : public TEntityEvent<EDeath, EVENTCODE_EDeath> {
public:
  EDamage eLastDamage;
};
class ENGINE_API EBreath : public TEntityEvent<EBreath, EVENTCODE_EBreath> {
public:
  FLOAT fBreathDelay = 0;
};

class ENGINE_API CEntity {
public:
  // Identity and bookkeeping (the engine's).
  CDLLEntityClass *en_pdecClass = nullptr;
  CClassRuntime *en_pcrClass = nullptr;
  CWorld *en_pwoWorld = nullptr;
  ULONG en_ulID = 0;
  INDEX en_ctReferences = 0;
  INDEX en_iWorldSlot = -1;  // index in the world's container

  ULONG en_ulFlags = 0;
  ULONG en_ulPhysicsFlags = 0;
  ULONG en_ulCollisionFlags = 0;
  ULONG en_ulSpawnFlags = 0;  // the editor's spawn flags: which sessions the entity is meant for (SPF_*)
  RenderType en_RenderType = RT_NONE;
  // What every tick reads of every entity (its placements, then what its box comes from and its entry
  // in the index) stands together after the flags, so that a pass over many entities reads few lines
  // of each.
  CPlacement3D en_plPlacement;
  CPlacement3D en_plLastPlacement;  // placement at the start of the tick, for interpolation
  // Collision (Engine/Physics). Boxes given by a level or a test win over the model's; without either
  // a model entity has the default box, 1 x 2 x 1 m with the feet at the position.
  INDEX en_iCollisionBox = 0;
  CModelObject *en_pmoModelObject = nullptr;
  CModelInstance *en_pmiModelInstance = nullptr;
  CBrush *en_pbrBrush = nullptr;       // brush geometry in the entity's own frame, owned
  CPhysicsLink *en_pplLink = nullptr;  // the world's spatial index
  INDEX en_iWantedCollisionBox = -1;  // a change that waits for room (ChangeCollisionBoxIndexWhenPossible)
  // Read by every move (a mover's wish to go is in its own frame), in the line of the link.
  FLOATmatrix3D en_mRotation;
  std::vector<FLOATaabbox3D> en_aboxCollision;
  CEntity *en_penParent = nullptr;
  std::vector<CEntity *> en_apenChildren;
  ULONG en_ulRandomSeed = 1;
  CLastPositions *en_plpLastPositions = nullptr;  // kept once asked for
  std::vector<CBrushSector *> en_apbscSectors;  // sectors its box touches, the one at its centre first
  CPlacement3D en_plRelativeToParent = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  // The other half of a prediction pair (the engine's Get/SetPredictionPair keep it; a class may keep
  // its own). The engine makes no predictors; see docs/engine.md ("Prediction").
  CEntityPointer en_penPredictionPair;
  // Where the world's index of positions keeps it (Engine/World/PositionIndex.h): the index's generation
  // when placed (0 for none), its cell's key and list, and its place in the list.
  ULONG en_ulPositionGeneration = 0;
  INDEX en_iInPositionCell = -1;
  UQUAD en_uqPositionCell = 0;
  void *en_pvPositionCell = nullptr;
  // The level line that made it (the file as errors name it, and the line of its 'entity'), which the
  // warnings of its handlers name; one made while another entity's handler ran has that one's. None
  // (nullptr, 0) for the others, and for an entity read from a save.
  const char *en_strLevelFile = nullptr;
  INDEX en_iLevelLine = 0;

  CEntity();
  CEntity(const CEntity &other);
  CEntity &operator=(const CEntity &other);

  // Virtual operations, in the engine's slot order.
  virtual void SetPlacement_internal(const CPlacement3D &plNew, const FLOATmatrix3D &mRotation, BOOL bNear);
  virtual void Copy(CEntity &enOther, ULONG ulFlags);
  virtual void Read_t(CTStream *istr);
  virtual void Write_t(CTStream *ostr);
  virtual void Precache();
  virtual void ChecksumForSync(ULONG &ulCRC, INDEX iExtensiveSyncCheck);
  virtual void DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck);
  virtual void SetDefaultProperties();
  virtual BOOL AdjustBones();
  virtual BOOL AdjustShaderParams(INDEX iSurfaceID, void *pShader, void *pShaderParams);
  virtual void OnInitialize(const CEntityEvent &eeInput);
  virtual void OnEnd();
  virtual void PrintStackDebug();
  virtual FLOAT GetOpacity();
  virtual SLONG GetUsedMemory();
  virtual ~CEntity();
  virtual CEventHandler HandlerForStateAndEvent(SLONG slState, SLONG slEvent);
  virtual BOOL HandleEvent(const CEntityEvent &ee);
  // Whether its class handles events at all: one that keeps the engine's HandleEvent handles none.
  BOOL HandlesEvents();
  virtual CPlacement3D GetLerpedPlacement() const;
  virtual const CTString &GetName() const;
  virtual const CTString &GetDescription() const;
  virtual CEntity *GetTarget() const;
  virtual BOOL IsTargetable() const;
  virtual BOOL IsMarker() const;
  virtual BOOL IsImportant() const;
  virtual BOOL MovesByTargetedRoute(CTString &strTargetProperty) const;
  virtual BOOL DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const;
  virtual CLightSource *GetLightSource();
  virtual BOOL IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget);
  virtual const CTString &GetForceName(INDEX iForce);
  virtual void GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField);
  virtual CEntity *GetForceController(INDEX iForce);
  virtual const CTString &GetFogName(INDEX iFog);
  virtual BOOL GetFog(INDEX iFog, CFogParameters &fpFog);
  virtual const CTString &GetHazeName(INDEX iHaze);
  virtual BOOL GetHaze(INDEX iHaze, CHazeParameters &hpHaze, FLOAT3D &vViewDir);
  virtual const CTString &GetMirrorName(INDEX iMirror);
  virtual BOOL GetMirror(INDEX iMirror, CMirrorParameters &mpMirror);
  virtual const CTString &GetGradientName(INDEX iGradient);
  virtual BOOL GetGradient(INDEX iGradient, CGradientParameters &gpGradient);
  virtual FLOAT3D GetClassificationBoxStretch();
  virtual CAnimData *GetAnimData(SLONG slPropertyOffset);
  virtual BOOL AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient);
  virtual void AdjustMipFactor(FLOAT &fMipFactor);
  virtual CModelObject *GetModelForRendering();
  virtual CModelInstance *GetModelInstanceForRendering();
  virtual CFieldSettings *GetFieldSettings();
  virtual void RenderParticles();
  virtual INDEX GetCollisionBoxIndex();  // the current box
  virtual BOOL GetCollisionBoxParameters(INDEX iBox, FLOATaabbox3D &box, INDEX &iEquality);
  virtual void RenderGameView(CDrawPort *pdp, void *pvUserData);
  virtual void MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX);
  virtual FLOAT GetDepthSortOffset();
  virtual ULONG GetVisTweaks();
  virtual FLOAT GetMaxTessellationLevel();
  virtual CEntity *GetPredictionPair();
  virtual void SetPredictionPair(CEntity *penPair);
  virtual void SetPredictionTime(TIME tmAdvance);
  virtual TIME GetPredictionTime();
  virtual FLOAT GetPredictionRange();
  virtual void AddDependentsToPrediction();
  virtual void CopyForPrediction(CEntity &enOrg);
  virtual void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                             const FLOAT3D &vDirection);
  virtual BOOL ReceiveItem(const CEntityEvent &ee);
  virtual void *GetEntityInfo();
  virtual BOOL FillEntityStatistics(CEntityStatistics *pes);

  // References.
  void AddReference() { en_ctReferences++; }
  void RemReference();
  INDEX GetReferenceCount() const { return en_ctReferences; }

  // Life.
  void Initialize(const CEntityEvent &ee);
  void Initialize();  // with EVoid
  // Ends the entity's behaviour without removing it from the world.
  void End();
  // Removes the entity from the world at the end of the current engine step; the object lives on while
  // counted references hold it.
  void Destroy();
  BOOL IsDeleted() const { return (en_ulFlags & ENF_DELETED) != 0; }

  // Events. SendEvent keeps a copy for delivery after the current engine step.
  void SendEvent(const CEntityEvent &ee);
  void SendEventInRange(const CEntityEvent &ee, const FLOATaabbox3D &boxRange);

  // Set-up.
  void InitAsVoid();
  void InitAsModel();
  void InitAsEditorModel();
  void InitAsSkaModel();
  void InitAsSkaEditorModel();
  void InitAsBrush();
  void InitAsFieldBrush();
  void SwitchToModel();
  void SwitchToEditorModel();
  RenderType GetRenderType() const { return en_RenderType; }
  ULONG GetFlags() const { return en_ulFlags; }
  void SetFlags(ULONG ulFlags);
  ULONG GetPhysicsFlags() const { return en_ulPhysicsFlags; }
  // A movable entity with EPF_MOVABLE joins the movers.
  void SetPhysicsFlags(ULONG ulFlags);
  ULONG GetCollisionFlags() const { return en_ulCollisionFlags; }
  void SetCollisionFlags(ULONG ulFlags) { en_ulCollisionFlags = ulFlags; }
  CModelObject *GetModelObject() { return en_pmoModelObject; }
  CModelInstance *GetModelInstance() { return en_pmiModelInstance; }

  // Placement.
  const CPlacement3D &GetPlacement() const { return en_plPlacement; }
  const FLOATmatrix3D &GetRotationMatrix() const { return en_mRotation; }
  void SetPlacement(const CPlacement3D &pl);
  void SetParent(CEntity *penParent);
  CEntity *GetParent() const { return en_penParent; }

  // The renderer keeps no shadow caches; a brush entity's call to drop those of one gradient (whose
  // marker moved) is recorded in rec_acDraws (Engine/Render/ShadowCache.cpp).
  void UncacheShadowsForGradient(INDEX iGradient);

  // Classes, by editor name.
  BOOL IsOfClass(const char *strClassName) const;
  BOOL IsDerivedFromClass(const char *strClassName) const;
  CEntity *GetChildOfClass(const char *strClassName) const;
  CDLLEntityClass *GetClass() const { return en_pdecClass; }
  const char *GetClassName() const;  // exported name, e.g. "CReminder"

  // Properties, within this entity's class chain only.
  CEntityProperty *PropertyForName(const CTString &strName) const;
  CEntityProperty *PropertyForID(ULONG ulID) const;
  template <class T> T &PropertyValue(const CEntityProperty *pep) {
    return *reinterpret_cast<T *>(reinterpret_cast<UBYTE *>(this) + pep->ep_slOffset);
  }

  // Another entity of a class component of this class, in this entity's world.
  CEntity *CreateEntity(const CPlacement3D &plPlacement, SLONG idComponent);
  CWorld *GetWorld() const { return en_pwoWorld; }
  ULONG GetEntityID() const { return en_ulID; }

  // This entity's own random stream.
  FLOAT FRnd();
  ULONG IRnd();

  // Players and the session, as the network object gives them.
  static INDEX GetMaxPlayers();
  static CEntity *GetPlayerEntity(INDEX iPlayer);

  // Damage, through the target's ReceiveDamage (Engine/Physics).
  void InflictDirectDamage(CEntity *penToDamage, CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount,
                           const FLOAT3D &vHitPoint, const FLOAT3D &vDirection);
  // Full damage within the hot-spot, none beyond the fall-off, falling linearly in between.
  void InflictRangeDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vCenter,
                          FLOAT fHotSpotRange, FLOAT fFallOffRange);
  // A point of the entity's bounding box given by ratios (0..1 on each axis), in world space.
  void GetEntityPointRatio(const FLOAT3D &vRatio, FLOAT3D &vAbsPoint, BOOL bLerped = FALSE);
  void GetBoundingBox(FLOATaabbox3D &box);
  FLOAT3D GetSize();
  BOOL IsAllowedForPrediction() const { return TRUE; }
  // Prediction, by the flags and GetPredictionPair: for a predictor (ENF_PREDICTOR) the entity it
  // predicts, for a predicted entity (ENF_PREDICTED) its predictor; otherwise, or without a pair, itself.
  CEntity *GetPredicted();
  CEntity *GetPredictor();
  // The newest half of its prediction chain (what predicts ahead), and the oldest (what is predicted);
  // an entity without a pair is both.
  BOOL IsPredictionHead();
  CEntity *GetPredictionTail();
  // Sets or clears ENF_PREDICTABLE.
  void SetPredictable(BOOL bPredictable);
  // Marks the entity ENF_WILLBEPREDICTED and records the call (_pNetwork->ga_aeAddedToPrediction).
  void AddToPrediction();
  // Moves the entity at once; with bTelefrag, entities in the way are killed.
  void Teleport(const CPlacement3D &plNew, BOOL bTelefrag = TRUE);
  // The box in the entity's own frame (collision box, or the brush's bounds).
  void GetSize(FLOATaabbox3D &box);

  // Collision boxes (Engine/Physics).
  void SetCollisionBox(const FLOATaabbox3D &boxOwn);
  void SetCollisionBoxes(const std::vector<FLOATaabbox3D> &aboxOwn);
  INDEX GetCollisionBoxCount();
  // Box iBox (the current one for -1) in the entity's own frame; FALSE when the entity has no box.
  BOOL GetOwnCollisionBox(FLOATaabbox3D &box, INDEX iBox = -1);
  // Tells the engine the box or the geometry changed (the model changes call it).
  void NotifyCollisionChanged();
  // What the box is taken from may have changed (the model's data or stretch, the render type): the
  // world's index looks at it again before the next moving phase.
  void BoxMayHaveChanged();
  // The model object and skeletal instance the entity holds report their changes to it (after either is
  // made anew).
  void AdoptModels();
  // A force controller tells the engine its gravity changed. Every moving step asks the sectors' forces
  // anew, so nothing is cached that would need refreshing: the next step feels the new gravity.
  void NotifyGravityChanged() {}
  // Brush geometry, in the entity's own frame; the entity takes it over (nullptr removes it).
  void SetBrush(CBrush *pbr);
  CBrush *GetBrush() const { return en_pbrBrush; }

  // The nearest brush polygon within 8 m that faces the entity's position (portals left out): the
  // nearest point on it, its plane and how far that point is from the polygon's edge; nullptr if none.
  CBrushPolygon *GetNearestPolygon(FLOAT3D &vPoint, FLOATplane3D &plPlane, FLOAT &fDistanceToEdge);
  // An entity overlapping this one (its box or solids) that the filter takes, the hint first; or none.
  CEntity *TouchingEntity(BOOL (*pTouchFilter)(CEntity *pen), CEntity *penHint);
  // Fills en_apbscSectors with the sectors the entity's box touches.
  void FindSectorsAroundEntity();
  CBrushSector *GetSectorFromPoint(const FLOAT3D &vPoint);

  // Models, textures and sounds by component of this class or by file (Engine/Entities/EntityAssets.cpp).
  void SetModel(SLONG idModelComponent);
  BOOL SetModel(const CTFileName &fnmModel);
  void SetModelMainTexture(SLONG idTextureComponent);
  BOOL SetModelMainTexture(const CTFileName &fnmTexture);
  void AddAttachment(INDEX iAttachment, ULONG ulIDModel, ULONG ulIDTexture);
  void AddAttachment(INDEX iAttachment, const CTFileName &fnmModel, const CTFileName &fnmTexture);
  void RemoveAttachment(INDEX iAttachment);
  void StartModelAnim(INDEX iNewModelAnim, ULONG ulFlags);
  // Tells the engine the model changed, so collision boxes follow.
  void ModelChangeNotify();
  void SetSkaModel(const CTString &fnmModel);
  BOOL SetSkaModel_t(const CTString &fnmModel);
  // The module's names for the skeletal-model calls.
  void InitAsKinroModel() { InitAsSkaModel(); }
  void SetKinroModel(const CTString &fnmModel) { SetSkaModel(fnmModel); }
  BOOL SetKinroModel_t(const CTString &fnmModel) { return SetSkaModel_t(fnmModel); }
  CModelData *GetModelDataForComponent(SLONG slID);
  CTextureData *GetTextureDataForComponent(SLONG slID);
  // Vertices of the model in world space.
  void GetModelVerticesAbsolute(std::vector<FLOAT3D> &avVertices, FLOAT fNormalOffset, FLOAT fMipFactor);
  void PlaySound(CSoundObject &so, SLONG idSoundComponent, SLONG slPlayType);
  void PlaySound(CSoundObject &so, const CTFileName &fnmSound, SLONG slPlayType);
  void PlaySoundA(CSoundObject &so, SLONG idSoundComponent, SLONG slPlayType) { PlaySound(so, idSoundComponent, slPlayType); }
  void PlaySoundA(CSoundObject &so, const CTFileName &fnmSound, SLONG slPlayType) { PlaySound(so, fnmSound, slPlayType); }
  FLOAT GetSoundLength(SLONG idSoundComponent);

  // The positions the entity moved through, newest first; recording starts at the first request and keeps
  // at most the largest count asked for.
  CLastPositions *GetLastPositions(INDEX ctPositions);

  // Precaching of this class's own components.
  void PrecacheModel(SLONG slID);
  void PrecacheTexture(SLONG slID);
  void PrecacheSound(SLONG slID);
  void PrecacheClass(SLONG slID, INDEX iUser = 0);

protected:
  friend class CWorld;
  // Breaks cycles of references once the entity has left the world.
  void ClearEntityPointers();
};

class ENGINE_API CLiveEntity : public CEntity {
public:
  FLOAT en_fHealth = 0;

  FLOAT GetHealth() const { return en_fHealth; }
  void SetHealth(FLOAT fHealth) { en_fHealth = fHealth; }

  void Copy(CEntity &enOther, ULONG ulFlags) override;
  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  void ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                     const FLOAT3D &vDirection) override;
};

// One level of the state stack: a state ID and the class whose table holds it, resolved when the level
// is entered to the row whose handler runs and to the owner's depth in the entity's class chain (where
// a jump without override starts looking).
struct CStateStackEntry {
  SLONG sse_slState;
  const CDLLEntityClass *sse_pdecOwner;
  const CEventHandlerEntry *sse_pehe;
  INDEX sse_iOwnerDepth;
};

class ENGINE_API CRationalEntity : public CLiveEntity {
public:
  std::vector<CStateStackEntry> en_stslStateStack;
  TIME en_timeTimer = -1;     // -1: no timer
  ULONG en_ulTimerSeq = 0;    // order among timers due at one time
  INDEX en_iHandlingLevel = -1;

  CRationalEntity();
  CRationalEntity(const CRationalEntity &other);
  CRationalEntity &operator=(const CRationalEntity &other);
  ~CRationalEntity() override;

  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  BOOL HandleEvent(const CEntityEvent &ee) override;
  CEventHandler HandlerForStateAndEvent(SLONG slState, SLONG slEvent) override;

  virtual void ClearMovingTemp();
  virtual void PreMoving();
  virtual void DoMoving();
  virtual void PostMoving();

  // State procedures. Each acts at the level of the handler that makes it: where that handler runs
  // below the innermost procedure (an event passed down to a caller), the procedures it called end
  // first. Outside a handler they act at the innermost level.
  // The current procedure goes on in the target state, which gets the event at once.
  void Jump(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput);
  // The target procedure starts with the event; what it returns goes to the calling state.
  void Call(SLONG slTargetState, BOOL bOverride, const CEntityEvent &eeInput);
  // The current procedure ends and its caller gets the event; from Main the machine ends.
  void Return(const CEntityEvent &eeReturn);
  // The single timer.
  void SetTimerAfter(TIME tmDelta);
  void SetTimerAt(TIME tmAbsolute);
  void UnsetTimer();
  BOOL IsTimerSet() const { return en_timeTimer >= 0; }

  // Runs Main with the event, up to its first wait.
  void StartMachine(const CEntityEvent &ee);
  void StopMachine();
  BOOL IsMachineRunning() const { return !en_stslStateStack.empty(); }
  // Offers the event to the levels from iLevel down; TRUE when one took it.
  BOOL HandleFromLevel(INDEX iLevel, const CEntityEvent &ee);

private:
  // The level whose handler runs; outside a handler, the innermost one.
  INDEX CurrentLevel() const {
    if (en_iHandlingLevel >= 0 && en_iHandlingLevel < (INDEX)en_stslStateStack.size()) return en_iHandlingLevel;
    return (INDEX)en_stslStateStack.size() - 1;
  }
  // The state a jump or call from that level leads to; a state the chain lacks ends the game.
  const CStateRow &ResolveTarget(INDEX iLevel, SLONG slTarget, BOOL bOverride) const;
  // Enters a resolved state at a level of the stack.
  void SetLevel(INDEX iLevel, const CStateRow &sr);
  BOOL RunHandler(INDEX iLevel, const CEntityEvent &ee);
};

// Movement state forced over what the physics computes, for tests: each field acts only when it holds a
// value, and the forced value is put in place when the knobs are set (SetMovementKnobs), after the
// physics has worked out the contents (so drowning and buoyancy see it), at the end of DoMoving and
// PostMoving, and after every engine call that changes the ground (Teleport, launches, impulses,
// FakeJump). Knobs are neither saved nor loaded; a copy takes them over.
struct ENGINE_API CMovementKnobs {
  std::optional<INDEX> mk_oiDnContent;          // en_iDnContent (rows are taken into 0 to 255)
  std::optional<INDEX> mk_oiUpContent;          // en_iUpContent
  std::optional<FLOAT> mk_ofImmersionFactor;    // en_fImmersionFactor
  // en_penReference: stands on that entity (on level ground at its feet), or on nothing when it holds
  // a null pointer.
  std::optional<CEntityPointer> mk_openReference;
  std::optional<INDEX> mk_oiReferenceSurface;   // en_iReferenceSurface
  // Whether collision box changes fit: FALSE makes ChangeCollisionBoxIndexNow fail (and a change asked
  // for with ...WhenPossible wait), TRUE makes every change fit; ForceCollisionBoxIndexChange still acts.
  std::optional<BOOL> mk_obCollisionBoxFits;

  // Whether a knob forces what a move works out (the collision box's fit is not worked out by a move).
  BOOL ForcesMove() const {
    return mk_oiDnContent || mk_oiUpContent || mk_ofImmersionFactor || mk_openReference || mk_oiReferenceSurface;
  }
};

class CMovableEntity;
// Puts the forced values of the entity's knobs in place.
ENGINE_API void ApplyMovementKnobs(CMovableEntity *pen);

class ENGINE_API CMovableEntity : public CRationalEntity {
public:
  // What every move reads of its mover, at rest or not, stands first (up to the knobs), so that a pass
  // over many movers reads few lines of each.
  FLOAT3D en_vDesiredTranslationRelative = FLOAT3D(0, 0, 0);
  ANGLE3D en_aDesiredRotationRelative = ANGLE3D(0, 0, 0);
  FLOAT3D en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, 0);
  ANGLE3D en_aCurrentRotationAbsolute = ANGLE3D(0, 0, 0);
  BOOL en_bInMovers = FALSE;

  // What the engine keeps of the movement.
  FLOAT3D en_vGravityDir = FLOAT3D(0, -1, 0);  // where it falls, a unit vector
  FLOAT en_fGravityA = 30.0f;                  // m/s2
  FLOAT en_fGravityV = 70.0f;                  // terminal speed
  CEntityPointer en_penReference;              // what it stands on; none while it falls or floats
  FLOATplane3D en_plReference;                 // the plane it stands on
  INDEX en_iReferenceSurface = 0;              // surface type under it (0 on an entity)
  INDEX en_iUpContent = 0;                     // content at the upper reference point (3/4 of the box)
  INDEX en_iDnContent = 0;                     // content at the lower one (1/4 of the box)
  FLOAT en_fImmersionFactor = 0.0f;            // share of its height in a dense content, 0 to 1
  // A projectile and its launcher do not collide until they first part; then the engine forgets it.
  CEntityPointer en_penLauncher;
  // The velocity the last move set out with, before what it met changed it (a launch sets it too).
  FLOAT3D en_vPlannedVelocity = FLOAT3D(0, 0, 0);
  // Tests only: movement state forced over the physics' (set through SetMovementKnobs).
  CMovementKnobs en_mkKnobs;

  // Movement parameters a class may set; docs/engine.md ("Physics") gives what each does.
  FLOAT en_fAcceleration = 200.0f;         // m/s2 toward a higher desired speed
  FLOAT en_fDeceleration = 200.0f;         // m/s2 toward a lower one
  FLOAT en_fJumpControlMultiplier = 0.5f;  // share of that control left in the air
  FLOAT en_fStepUpHeight = 1.0f;           // highest step climbed; also how far it keeps to the ground
  FLOAT en_fStepDnHeight = 3e38f;          // deepest drop it walks off before EWouldFall stops it; < 0: any
  FLOAT en_fBounceDampParallel = 0.5f;     // speed kept along a surface it bounces off
  FLOAT en_fBounceDampNormal = 0.5f;       // speed kept away from it
  FLOAT en_fCollisionSpeedLimit = 20.0f;   // impact speed that starts to hurt
  FLOAT en_fCollisionDamageFactor = 20.0f; // damage per m/s above the limit
  FLOAT en_fDensity = 5000.0f;             // kg/m3; water is 1000
  TIME en_tmMaxHoldBreath = 5.0;

  // Where a mover that places itself is going this tick, and turned how: it sets both before it moves.
  FLOAT3D en_vNextPosition = FLOAT3D(0, 0, 0);
  FLOATmatrix3D en_mNextRotation = FLOATmatrix3D().Diagonal(1.0f);
  // Gathers the polygons near the next position for the collision of the move. The headless world
  // keeps none, so nothing is gathered.
  void CacheNearPolygons() {}

  // The turn of one tick and its matrix, kept for as long as the turn stays the same to the bit.
  ANGLE3D en_aTickTurn = ANGLE3D(0, 0, 0);
  FLOATmatrix3D en_mTickTurn;
  BOOL en_bTickTurnKnown = FALSE;
  TIME en_tmJumped = -1;                       // the last jump (or FakeJump); -1 none yet
  TIME en_tmControl = 0;                       // until en_tmJumped + en_tmControl it is not steered
  // Contents and surfaces that hurt (living entities only): when it last had air, and when each kind
  // of damage began and is next due (-1: not now).
  TIME en_tmLastBreathed = -1;
  TIME en_tmNextDrowning = -1;
  TIME en_tmSwimEntered = -1;
  TIME en_tmNextSwimDamage = -1;
  TIME en_tmWalkEntered = -1;
  TIME en_tmNextWalkDamage = -1;

  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  void Copy(CEntity &enOther, ULONG ulFlags) override;
  void PreMoving() override;
  void DoMoving() override;
  void PostMoving() override;
  virtual BOOL AllowForGroundPolygon(CBrushPolygon *pbpo);

  void SetDesiredTranslation(const FLOAT3D &vTranslation) { en_vDesiredTranslationRelative = vTranslation; }
  void SetDesiredRotation(const ANGLE3D &aRotation) { en_aDesiredRotationRelative = aRotation; }
  const FLOAT3D &GetDesiredTranslation() const { return en_vDesiredTranslationRelative; }
  const ANGLE3D &GetDesiredRotation() const { return en_aDesiredRotationRelative; }
  void ForceFullStop();
  // Stops the translation alone; the rotation goes on.
  void ForceStopTranslation();
  void AddToMovers();
  // Replaces the movement knobs and puts their forced values in place at once.
  void SetMovementKnobs(const CMovementKnobs &mk);
  // Launching and impulses (Engine/Physics); speeds in the entity's own frame unless named absolute.
  void LaunchAsFreeProjectile(const FLOAT3D &vSpeedRelative, CMovableEntity *penLauncher);
  void LaunchAsPropelledProjectile(const FLOAT3D &vSpeedRelative, CMovableEntity *penLauncher);
  void GiveImpulseTranslationAbsolute(const FLOAT3D &vImpulse);
  void GiveImpulseTranslationRelative(const FLOAT3D &vImpulse);
  // Throws the entity off what it stands on: the part of vOrgSpeed along vDirection is kept times
  // fNormalMultiplier, the part across it times fParallelMultiplier, and fStrength is added along
  // vDirection; the result is capped at fMaxExitSpeed and becomes the velocity (and vOrgSpeed). For
  // tmControl seconds the desired translation does not steer it.
  void FakeJump(FLOAT3D &vOrgSpeed, const FLOAT3D &vDirection, FLOAT fStrength, FLOAT fParallelMultiplier,
                FLOAT fNormalMultiplier, FLOAT fMaxExitSpeed, TIME tmControl);
  CEntity *GetReference() const { return en_penReference.ep_pen; }
  // Signed angles of a direction in the entity's own frame: heading (to the left positive) and pitch.
  ANGLE GetRelativeHeading(const FLOAT3D &vDirection);
  ANGLE GetRelativePitch(const FLOAT3D &vDirection);
  // The unit direction turned by aH from the facing, in the entity's own horizontal plane, in world space.
  FLOAT3D GetHeadingDirection(ANGLE aH);

  // Collision boxes: the box index changes at once if the new box has room, else FALSE.
  BOOL ChangeCollisionBoxIndexNow(INDEX iNewBox);
  // As Now, or each tick until it has room.
  void ChangeCollisionBoxIndexWhenPossible(INDEX iNewBox);
  void ForceCollisionBoxIndexChange(INDEX iNewBox);
  // Whether box iBox overlaps anything it would be blocked by or pass through, at the entity's
  // position; the first such entity (in ID order) goes to *ppenObstacle.
  BOOL CheckForCollisionNow(INDEX iBox, CEntity **ppenObstacle = nullptr);
};

class ENGINE_API CMovableModelEntity : public CMovableEntity {
public:
  // Engine procedure: returns EReturn once the current animation has started.
  static constexpr SLONG stWaitUntilScheduledAnimStarts = 0x00020001;
  BOOL WaitUntilScheduledAnimStarts(const CEntityEvent &ee);
};

class ENGINE_API CMovableBrushEntity : public CMovableEntity {};

class ENGINE_API CPlayerEntity : public CMovableModelEntity {
public:
  CPlayerCharacter en_pcCharacter;
  // The eyes, relative to the body (the class sets the height), and their placement in the previous
  // tick, which the view interpolates from.
  CPlacement3D en_plViewpoint = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  CPlacement3D en_plLastViewpoint = CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  FLOAT en_tmPing = 0.0f;  // seconds, as the class last measured it

  const CPlayerCharacter &GetCharacter() const { return en_pcCharacter; }
  const CTString &GetPlayerName() const { return en_pcCharacter.pc_strName; }
  // The slot of _pNetwork that holds this player, 0 to 15; -1 while none does.
  INDEX GetMyPlayerIndex() const;
  void Read_t(CTStream *istr) override;
  void Write_t(CTStream *ostr) override;
  void Copy(CEntity &enOther, ULONG ulFlags) override;

  virtual void ApplyAction(const CPlayerAction &pa, FLOAT tmLatency);
  virtual void Disconnect();
  virtual void CharacterChanged(const CPlayerCharacter &pcNew);
  virtual void GetGameSpyPlayerInfo(INDEX iPlayer, CTString &strOut);
  // The score, kills and deaths of the game so far, as the game executable shows them; none here.
  virtual void GetGameStatistics(INDEX &iScore, INDEX &iKills, INDEX &iDeaths) const;
};

// The engine's class records, for module classes whose base lies in the engine.
extern "C" {
ENGINE_API extern CDLLEntityClass CEntity_DLLClass;
ENGINE_API extern CDLLEntityClass CLiveEntity_DLLClass;
ENGINE_API extern CDLLEntityClass CRationalEntity_DLLClass;
ENGINE_API extern CDLLEntityClass CMovableEntity_DLLClass;
ENGINE_API extern CDLLEntityClass CMovableModelEntity_DLLClass;
ENGINE_API extern CDLLEntityClass CMovableBrushEntity_DLLClass;
ENGINE_API extern CDLLEntityClass CPlayerEntity_DLLClass;
// The engine's damage types, for damage-type properties.
ENGINE_API extern CEntityPropertyEnumType DamageType_enum;
}

// What kind of entity this is, read from its class's chain once for all its entities; one made without
// a class is asked itself. nullptr when it is not of that kind.
ENGINE_API CRationalEntity *RationalOf(CEntity *pen);
ENGINE_API CMovableEntity *MovableOf(CEntity *pen);
ENGINE_API CPlayerEntity *PlayerOf(CEntity *pen);

// Maps an engine base type to its record at compile time, so a class's base record follows from its type.
template <class T> struct EngineClassRecord;
template <> struct EngineClassRecord<CEntity> { static CDLLEntityClass *Get() { return &CEntity_DLLClass; } };
template <> struct EngineClassRecord<CLiveEntity> { static CDLLEntityClass *Get() { return &CLiveEntity_DLLClass; } };
template <> struct EngineClassRecord<CRationalEntity> { static CDLLEntityClass *Get() { return &CRationalEntity_DLLClass; } };
template <> struct EngineClassRecord<CMovableEntity> { static CDLLEntityClass *Get() { return &CMovableEntity_DLLClass; } };
template <> struct EngineClassRecord<CMovableModelEntity> { static CDLLEntityClass *Get() { return &CMovableModelEntity_DLLClass; } };
template <> struct EngineClassRecord<CMovableBrushEntity> { static CDLLEntityClass *Get() { return &CMovableBrushEntity_DLLClass; } };
template <> struct EngineClassRecord<CPlayerEntity> { static CDLLEntityClass *Get() { return &CPlayerEntity_DLLClass; } };
