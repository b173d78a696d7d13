/*
 * Carries an entity through its life: construction, initialising, events and damage, saving,
 * loading and copying, and at last its destruction. Write_t, Read_t and Copy of the derived
 * classes call their base first and then handle their own fields, so a stream follows the
 * inheritance chain. SetPlacement, loading and a moving parent all go through
 * SetPlacement_internal, which keeps children, the world's index and the physics in step.
 * Destroying is not freeing: Destroy unlinks the entity and hands it to the world, while the
 * memory goes with the last counted reference. Many of the virtual methods are plain defaults for
 * classes with nothing to add.
 */
#include <Engine/Entities/Entity.h>
#include <Engine/Base/CRC.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Entities/Properties.h>
#include <Engine/Network/Network.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/World/World.h>
#include <Engine/Render/LastPositions.h>
#include <cmath>
#include <cstring>

// Name getters return a reference, so the empty answer must be an object that outlives the call.
static const CTString _strEmpty;

// The caller owns the copy. It is made as a plain CEntityEvent, so fields that a derived event
// adds are not in it.
CEntityEvent *CEntityEvent::MakeCopy() const { return new CEntityEvent(*this); }

// ---- counted pointers

CEntityPointer::CEntityPointer(CEntity *pen) : ep_pen(pen) {
  if (ep_pen != nullptr) ep_pen->AddReference();
}
// Letting go of the last reference deletes the entity, so a pointer going out of scope can run a
// destructor.
CEntityPointer::~CEntityPointer() {
  if (ep_pen != nullptr) ep_pen->RemReference();
}
// The new reference is taken before the old one is dropped. Assigning the entity already held,
// with a count of 1, goes 1, 2, 1; the other way round it would reach 0 and be deleted while still
// wanted. The member is changed before the release, so code run by that deletion already sees the
// new value.
CEntityPointer &CEntityPointer::operator=(CEntity *pen) {
  if (pen != nullptr) pen->AddReference();
  CEntity *penOld = ep_pen;
  ep_pen = pen;
  if (penOld != nullptr) penOld->RemReference();
  return *this;
}
// Takes over the other pointer's reference without touching the count, and empties the other so
// that its destructor releases nothing. Without the self test, moving a pointer onto itself would
// clear it and drop its reference.
CEntityPointer &CEntityPointer::operator=(CEntityPointer &&other) noexcept {
  if (this != &other) {
    CEntity *penOld = ep_pen;
    ep_pen = other.ep_pen;
    other.ep_pen = nullptr;
    if (penOld != nullptr) penOld->RemReference();
  }
  return *this;
}

// ---- CEntity

CEntity::CEntity() { en_mRotation.Diagonal(1.0f); }

// Copies what an entity is, not who it is: identity, world membership and references stay.
CEntity::CEntity(const CEntity &other)
    : en_pdecClass(other.en_pdecClass), en_pcrClass(other.en_pcrClass), en_ulFlags(other.en_ulFlags & ~ENF_DELETED),
      en_ulPhysicsFlags(other.en_ulPhysicsFlags), en_ulCollisionFlags(other.en_ulCollisionFlags),
      en_RenderType(other.en_RenderType), en_plPlacement(other.en_plPlacement),
      en_plLastPlacement(other.en_plLastPlacement), en_iCollisionBox(other.en_iCollisionBox),
      en_iWantedCollisionBox(other.en_iWantedCollisionBox), en_mRotation(other.en_mRotation),
      en_aboxCollision(other.en_aboxCollision), en_ulRandomSeed(other.en_ulRandomSeed) {
  // Models and brush are copied in full because each entity deletes its own in the destructor; a
  // shared pointer would be freed twice.
  if (other.en_pmoModelObject != nullptr) en_pmoModelObject = new CModelObject(*other.en_pmoModelObject);
  if (other.en_pmiModelInstance != nullptr) en_pmiModelInstance = new CModelInstance(*other.en_pmiModelInstance);
  if (other.en_pbrBrush != nullptr) {
    en_pbrBrush = new CBrush(*other.en_pbrBrush);
    // The copied brush still names the original as its entity until this is set.
    en_pbrBrush->br_penEntity = this;
  }
  AdoptModels();
}

CEntity &CEntity::operator=(const CEntity &other) {
  // Past this point the own model is deleted before the other's is copied, so assigning an entity
  // to itself would read freed memory.
  if (this == &other) return *this;
  // All flags come from the other entity except the deleted bit, which stays as it is here.
  // Copying from a destroyed entity does not destroy this one, and copying onto a destroyed one
  // does not revive it.
  en_ulFlags = (other.en_ulFlags & ~ENF_DELETED) | (en_ulFlags & ENF_DELETED);
  en_ulPhysicsFlags = other.en_ulPhysicsFlags;
  en_ulCollisionFlags = other.en_ulCollisionFlags;
  en_RenderType = other.en_RenderType;
  // The placement is stored directly and not through SetPlacement_internal, which is why the index
  // and the physics are told separately below.
  en_plPlacement = other.en_plPlacement;
  en_mRotation = other.en_mRotation;
  en_plLastPlacement = other.en_plLastPlacement;
  if (en_pwoWorld != nullptr && !en_pwoWorld->IsReadingEntities()) {
    en_pwoWorld->wo_piPositions.Moved(this);
    // The next tick's start copies it to the last placement (a world without its physics yet copies all).
    if (CPhysicsWorld *ppw = en_pwoWorld->wo_pphWorld.get()) ppw->NotePlaced(this);
  }
  delete en_pmoModelObject;
  en_pmoModelObject = other.en_pmoModelObject ? new CModelObject(*other.en_pmoModelObject) : nullptr;
  delete en_pmiModelInstance;
  en_pmiModelInstance = other.en_pmiModelInstance ? new CModelInstance(*other.en_pmiModelInstance) : nullptr;
  AdoptModels();
  en_iCollisionBox = other.en_iCollisionBox;
  en_iWantedCollisionBox = other.en_iWantedCollisionBox;
  en_aboxCollision = other.en_aboxCollision;
  // Hands over a brush of its own, or null when the other has none, so that a former brush does
  // not stay behind.
  SetBrush(other.en_pbrBrush != nullptr ? new CBrush(*other.en_pbrBrush) : nullptr);
  // Comes last, when render type, models, boxes and brush all have their new values, since the
  // shape depends on them together.
  NotifyCollisionChanged();
  return *this;
}

CEntity::~CEntity() {
  delete en_plpLastPositions;
  delete en_pmoModelObject;
  delete en_pmiModelInstance;
  delete en_pbrBrush;
  delete en_pplLink;  // only an entity that never left a world properly still has one
}

// The entity may be gone when this returns, so a caller must not touch it afterwards unless it
// holds another reference.
void CEntity::RemReference() {
  if (--en_ctReferences <= 0) delete this;
}

// Set while children are carried along with a parent: their offsets from it stay as they were.
static INDEX _ctCarrying = 0;

// Every placement change comes here: the offset from the parent follows, the children are carried along
// and the world's index learns where the entity is now. A world being read restores all of that itself.
void CEntity::SetPlacement_internal(const CPlacement3D &plNew, const FLOATmatrix3D &mRotation, BOOL bNear) {
  en_plPlacement = plNew;
  en_mRotation = mRotation;
  if (en_pwoWorld == nullptr || en_pwoWorld->IsReadingEntities()) return;
  en_pwoWorld->wo_piPositions.Moved(this);
  if (CPhysicsWorld *ppw = en_pwoWorld->wo_pphWorld.get()) ppw->NotePlaced(this);
  // Only a move of the child's own changes its offset. With an unturned parent at x 10 and the
  // child at 12 the offset is 2; moving the child to 15 makes it 5, and moving the parent to 20
  // then puts the child at 25. Recomputing the offset while being carried would let rounding
  // errors pile up.
  if (en_penParent != nullptr && _ctCarrying == 0) {
    en_plRelativeToParent = plNew;
    en_plRelativeToParent.AbsoluteToRelativeSmooth(en_penParent->en_plPlacement);
  }
  if (!en_apenChildren.empty()) {
    // A counter and not a flag, because carrying nests: a grandchild raises it to 2, and coming
    // back to 1 still leaves the remaining children marked as carried.
    _ctCarrying++;
    // Walks a copy of the list, so a change to the children during the recursion cannot invalidate
    // the loop.
    for (CEntity *penChild : std::vector<CEntity *>(en_apenChildren)) {
      if (penChild->IsDeleted()) continue;
      CPlacement3D plChild = penChild->en_plRelativeToParent;
      plChild.RelativeToAbsoluteSmooth(plNew);
      FLOATmatrix3D m;
      MakeRotationMatrixFast(m, plChild.pl_OrientationAngle);
      penChild->SetPlacement_internal(plChild, m, bNear);
    }
    _ctCarrying--;
  }
  // Reached after the children have been placed. A destroyed entity still gets its new placement,
  // but the physics is not told of it.
  if (!IsDeleted()) PhysicsOf(en_pwoWorld).EntityChanged(this, FALSE);
}
// The assignment brings over the engine's fields and CopyAll the properties that the class
// declares, so a derived class adds only what is neither.
void CEntity::Copy(CEntity &enOther, ULONG ulFlags) {
  *this = enOther;
  Properties::CopyAll(*this, enOther);
}
// The health is no property, so the copy takes it here: a copied holder or brush is as hurt as its original.
void CLiveEntity::Copy(CEntity &enOther, ULONG ulFlags) {
  CEntity::Copy(enOther, ulFlags);
  // A source that is not a live entity leaves the health as it was.
  if (auto *plenOther = dynamic_cast<CLiveEntity *>(&enOther)) en_fHealth = plenOther->en_fHealth;
}

// Layout: "ENTY" flags, physics, collision, render type, placement, parent ID, random seed, model;
// then the properties.
void CEntity::Write_t(CTStream *ostr) {
  CStreamRun strm(*ostr);
  strm.WriteID("ENTY");
  strm << en_ulFlags << en_ulPhysicsFlags << en_ulCollisionFlags << (ULONG)en_RenderType;
  const CPlacement3D &pl = en_plPlacement;
  strm << pl.pl_PositionVector(1) << pl.pl_PositionVector(2) << pl.pl_PositionVector(3);
  strm << pl.pl_OrientationAngle(1) << pl.pl_OrientationAngle(2) << pl.pl_OrientationAngle(3);
  // -1 stands for no parent, and the offset follows only when there is one. Read_t makes the same
  // test to know whether six more floats come.
  strm << (SLONG)(en_penParent != nullptr ? (SLONG)en_penParent->en_ulID : -1);
  if (en_penParent != nullptr) {
    const CPlacement3D &plRel = en_plRelativeToParent;
    strm << plRel.pl_PositionVector(1) << plRel.pl_PositionVector(2) << plRel.pl_PositionVector(3);
    strm << plRel.pl_OrientationAngle(1) << plRel.pl_OrientationAngle(2) << plRel.pl_OrientationAngle(3);
  }
  strm << en_ulRandomSeed;
  // Both flags go out ahead of either model, so the reader knows what follows before it starts on
  // the first.
  strm << (ULONG)(en_pmoModelObject != nullptr) << (ULONG)(en_pmiModelInstance != nullptr);
  if (en_pmoModelObject != nullptr) en_pmoModelObject->Write_t(strm);
  if (en_pmiModelInstance != nullptr) {
    // The model instance writes to the stream itself and not through the run, so what the run
    // holds has to go out first to keep the bytes in order. The brush below needs the same.
    strm.Flush();
    en_pmiModelInstance->Write_t(*ostr);
  }
  // Collision: box index, a waiting change, given boxes, brush geometry.
  strm << (SLONG)en_iCollisionBox << (SLONG)en_iWantedCollisionBox << (ULONG)en_aboxCollision.size();
  for (const FLOATaabbox3D &box : en_aboxCollision) {
    strm << box.minvect(1) << box.minvect(2) << box.minvect(3) << box.maxvect(1) << box.maxvect(2) << box.maxvect(3);
  }
  strm << (ULONG)(en_pbrBrush != nullptr);
  if (en_pbrBrush != nullptr) {
    strm.Flush();
    en_pbrBrush->Write_t(*ostr);
  }
  Properties::Write_t(*this, strm);
  strm.Flush();
}

// A placement a stream holds is read only when every number of it is one.
static BOOL IsFinite(const CPlacement3D &pl) {
  // Components of these vectors are numbered from 1.
  for (INDEX i = 1; i <= 3; i++) {
    if (!std::isfinite(pl.pl_PositionVector(i)) || !std::isfinite(pl.pl_OrientationAngle(i))) return FALSE;
  }
  return TRUE;
}

// Takes the fields in exactly the order Write_t puts them. Nothing marks the single fields, so a
// change in one method needs the same change in the other. A throw on the way leaves the entity
// partly read.
void CEntity::Read_t(CTStream *istr) {
  CTStream &strm = *istr;
  strm.ExpectID_t("ENTY");
  ULONG ulRender;
  strm.ReadValues_t(en_ulFlags, en_ulPhysicsFlags, en_ulCollisionFlags, ulRender);
  // Checked before the cast, so the member does not take a number with no render type behind it.
  // The value is unsigned, so an upper bound is enough; a type added after RT_SKAEDITORMODEL would
  // be refused here.
  if (ulRender > RT_SKAEDITORMODEL) strm.Throw_t("render type %u is unknown", ulRender);
  en_RenderType = (RenderType)ulRender;
  CPlacement3D pl;
  SLONG slParent;
  strm.ReadValues_t(pl.pl_PositionVector(1), pl.pl_PositionVector(2), pl.pl_PositionVector(3), pl.pl_OrientationAngle(1),
                    pl.pl_OrientationAngle(2), pl.pl_OrientationAngle(3), slParent);
  // Starts at zero so that an entity without a parent passes the finite test below.
  CPlacement3D plRelative(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  if (slParent != -1) {
    strm.ReadValues_t(plRelative.pl_PositionVector(1), plRelative.pl_PositionVector(2), plRelative.pl_PositionVector(3),
                      plRelative.pl_OrientationAngle(1), plRelative.pl_OrientationAngle(2), plRelative.pl_OrientationAngle(3));
  }
  // Both placements are still in locals here, so a bad one is refused before it reaches the entity
  // or its children.
  if (!IsFinite(pl) || !IsFinite(plRelative)) strm.Throw_t("the placement is not finite");
  ULONG bModel, bInstance;
  strm.ReadValues_t(en_ulRandomSeed, bModel, bInstance);
  delete en_pmoModelObject;
  // Cleared right after the delete: if reading fails before a new model is made, the destructor
  // must not find the old address again.
  en_pmoModelObject = nullptr;
  delete en_pmiModelInstance;
  en_pmiModelInstance = nullptr;
  if (bModel) {
    // Stored in the member before it is read, so the entity owns and frees it even when Read_t
    // throws.
    en_pmoModelObject = new CModelObject;
    en_pmoModelObject->Read_t(strm);
  }
  if (bInstance) {
    en_pmiModelInstance = new CModelInstance;
    en_pmiModelInstance->Read_t(strm);
  }
  AdoptModels();
  SLONG slBox, slWanted;
  ULONG ctBoxes, bBrush;
  strm.ReadValues_t(slBox, slWanted, ctBoxes);
  // Refuses an absurd count before the loop begins to fill memory. 1024 itself still passes.
  if (ctBoxes > 1024) strm.Throw_t("%u collision boxes", ctBoxes);
  en_iCollisionBox = slBox;
  en_iWantedCollisionBox = slWanted;
  en_aboxCollision.clear();
  for (ULONG i = 0; i < ctBoxes; i++) {
    FLOAT3D a, b;
    strm.ReadValues_t(a(1), a(2), a(3), b(1), b(2), b(3));
    en_aboxCollision.push_back(FLOATaabbox3D(a, b));
  }
  strm >> bBrush;
  delete en_pbrBrush;
  en_pbrBrush = nullptr;
  if (bBrush) {
    en_pbrBrush = new CBrush;
    en_pbrBrush->br_penEntity = this;
    en_pbrBrush->Read_t(strm);
  }
  FLOATmatrix3D m;
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  SetPlacement_internal(pl, m, FALSE);
  // Last and current placement are made equal, so a freshly loaded entity is not drawn sliding in
  // from where it was before.
  en_plLastPlacement = pl;
  if (slParent != -1) {
    // The parent must already exist in the world under its ID by now, though its own contents need
    // not have been read.
    CEntity *penParent = en_pwoWorld ? en_pwoWorld->EntityFromID((ULONG)slParent) : nullptr;
    if (penParent == nullptr) strm.Throw_t("parent entity %d is not in the stream", (int)slParent);
    SetParent(penParent);
    // SetParent has just worked out an offset from wherever the parent is at this moment. The
    // saved one replaces it, so the result does not depend on the order in which entities are
    // read.
    en_plRelativeToParent = plRelative;
  }
  Properties::Read_t(*this, strm);
}

void CEntity::Precache() {}
// What every machine must agree on for any entity: its identity, flags and placement (floats by their
// bits); a class adds its own after this.
void CEntity::ChecksumForSync(ULONG &ulCRC, INDEX iExtensiveSyncCheck) {
  // A CRC depends on the order of what goes in, so inserting or swapping a value changes the
  // result for every entity.
  CRC_AddLONG(ulCRC, en_ulID);
  CRC_AddLONG(ulCRC, en_ulFlags);
  const CPlacement3D &pl = en_plPlacement;
  for (INDEX i = 1; i <= 3; i++) CRC_AddFLOAT(ulCRC, pl.pl_PositionVector(i));
  for (INDEX i = 1; i <= 3; i++) CRC_AddFLOAT(ulCRC, pl.pl_OrientationAngle(i));
}
// Writes the checksum's values as text, for comparing two machines by eye. %g prints six
// significant digits, so floats that differ only in their last bits, and so in the checksum, can
// look the same here.
void CEntity::DumpSync_t(CTStream &strm, INDEX iExtensiveSyncCheck) {
  strm.FPrintF_t("*** %s (%s) ID: %u\n", GetClassName(), GetName().c_str(), (unsigned)en_ulID);
  strm.FPrintF_t("flags: %08x\n", (unsigned)en_ulFlags);
  const CPlacement3D &pl = en_plPlacement;
  strm.FPrintF_t("position: %g %g %g\n", pl.pl_PositionVector(1), pl.pl_PositionVector(2), pl.pl_PositionVector(3));
  strm.FPrintF_t("angles: %g %g %g\n", pl.pl_OrientationAngle(1), pl.pl_OrientationAngle(2), pl.pl_OrientationAngle(3));
}
void CEntity::SetDefaultProperties() {}
BOOL CEntity::AdjustBones() { return FALSE; }
BOOL CEntity::AdjustShaderParams(INDEX iSurfaceID, void *pShader, void *pShaderParams) { return FALSE; }
void CEntity::OnInitialize(const CEntityEvent &eeInput) {}
void CEntity::OnEnd() {}
void CEntity::PrintStackDebug() {}
FLOAT CEntity::GetOpacity() { return 1.0f; }
SLONG CEntity::GetUsedMemory() { return (SLONG)sizeof(*this); }
CEventHandler CEntity::HandlerForStateAndEvent(SLONG slState, SLONG slEvent) { return nullptr; }
BOOL CEntity::HandleEvent(const CEntityEvent &ee) { return FALSE; }

// An entity without a class record counts as handling events; otherwise the record decides.
BOOL CEntity::HandlesEvents() { return en_pdecClass == nullptr || en_pdecClass->dec_bHandlesEvents; }
CPlacement3D CEntity::GetLerpedPlacement() const {
  CPlacement3D pl;
  // Blends from the last tick's placement to the current one. With x going from 4 to 6 and a
  // factor of 0.25 the result is 4.5.
  pl.Lerp(en_plLastPlacement, en_plPlacement, _pTimer->GetLerpFactor());
  return pl;
}
const CTString &CEntity::GetName() const {
  // The class runtime has the name property ready, so no table is searched here. Without a runtime
  // or such a property the name is the shared empty string.
  const CEntityProperty *pep = en_pcrClass != nullptr ? en_pcrClass->cr_pepName : nullptr;
  if (pep == nullptr) return _strEmpty;
  // The offset counts bytes from the start of the entity, and the property must be a CTString,
  // since the cast checks nothing.
  return *reinterpret_cast<const CTString *>(reinterpret_cast<const UBYTE *>(this) + pep->ep_slOffset);
}
const CTString &CEntity::GetDescription() const { return _strEmpty; }
CEntity *CEntity::GetTarget() const { return nullptr; }
BOOL CEntity::IsTargetable() const { return FALSE; }
BOOL CEntity::IsMarker() const { return FALSE; }
BOOL CEntity::IsImportant() const { return FALSE; }
BOOL CEntity::MovesByTargetedRoute(CTString &strTargetProperty) const { return FALSE; }
BOOL CEntity::DropsMarker(CTFileName &fnmMarkerClass, CTString &strTargetProperty) const { return FALSE; }
CLightSource *CEntity::GetLightSource() { return nullptr; }
BOOL CEntity::IsTargetValid(SLONG slPropertyOffset, CEntity *penTarget) { return TRUE; }
const CTString &CEntity::GetForceName(INDEX iForce) { return _strEmpty; }
void CEntity::GetForce(INDEX iForce, const FLOAT3D &vPoint, CForceStrength &fsGravity, CForceStrength &fsField) {}
CEntity *CEntity::GetForceController(INDEX iForce) { return nullptr; }
const CTString &CEntity::GetFogName(INDEX iFog) { return _strEmpty; }
BOOL CEntity::GetFog(INDEX iFog, CFogParameters &fpFog) { return FALSE; }
const CTString &CEntity::GetHazeName(INDEX iHaze) { return _strEmpty; }
BOOL CEntity::GetHaze(INDEX iHaze, CHazeParameters &hpHaze, FLOAT3D &vViewDir) { return FALSE; }
const CTString &CEntity::GetMirrorName(INDEX iMirror) { return _strEmpty; }
BOOL CEntity::GetMirror(INDEX iMirror, CMirrorParameters &mpMirror) { return FALSE; }
const CTString &CEntity::GetGradientName(INDEX iGradient) { return _strEmpty; }
BOOL CEntity::GetGradient(INDEX iGradient, CGradientParameters &gpGradient) { return FALSE; }
FLOAT3D CEntity::GetClassificationBoxStretch() { return FLOAT3D(1, 1, 1); }
CAnimData *CEntity::GetAnimData(SLONG slPropertyOffset) { return nullptr; }
BOOL CEntity::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) { return TRUE; }
void CEntity::AdjustMipFactor(FLOAT &fMipFactor) {}
CModelObject *CEntity::GetModelForRendering() { return en_pmoModelObject; }
CModelInstance *CEntity::GetModelInstanceForRendering() { return en_pmiModelInstance; }
CFieldSettings *CEntity::GetFieldSettings() { return nullptr; }
void CEntity::RenderParticles() {}
INDEX CEntity::GetCollisionBoxIndex() { return en_iCollisionBox; }
// iEquality is written before the box is asked for, so it holds 0 whatever the answer is.
BOOL CEntity::GetCollisionBoxParameters(INDEX iBox, FLOATaabbox3D &box, INDEX &iEquality) {
  iEquality = 0;
  return GetOwnCollisionBox(box, iBox);
}
void CEntity::RenderGameView(CDrawPort *pdp, void *pvUserData) {}
void CEntity::MirrorAndStretch(FLOAT fStretch, BOOL bMirrorX) {}
FLOAT CEntity::GetDepthSortOffset() { return 0.0f; }
ULONG CEntity::GetVisTweaks() { return 0; }
FLOAT CEntity::GetMaxTessellationLevel() { return 0.0f; }
// Hands out the bare pointer without adding a reference; a caller that keeps it needs its own.
CEntity *CEntity::GetPredictionPair() { return en_penPredictionPair.ep_pen; }
// The pair is held by a counted pointer, so two halves that name each other keep each other alive
// until ClearEntityPointers lets go.
void CEntity::SetPredictionPair(CEntity *penPair) { en_penPredictionPair = penPair; }
void CEntity::SetPredictionTime(TIME tmAdvance) {}
TIME CEntity::GetPredictionTime() { return 0; }
FLOAT CEntity::GetPredictionRange() { return 0; }
void CEntity::AddDependentsToPrediction() {}
void CEntity::CopyForPrediction(CEntity &enOrg) {}
void CEntity::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                            const FLOAT3D &vDirection) {}
BOOL CEntity::ReceiveItem(const CEntityEvent &ee) { return FALSE; }
void *CEntity::GetEntityInfo() { return nullptr; }
BOOL CEntity::FillEntityStatistics(CEntityStatistics *pes) { return FALSE; }

// ---- life

void CEntity::Initialize(const CEntityEvent &ee) {
  CWorld::Step step(en_pwoWorld);
  OnInitialize(ee);
  if (CRationalEntity *pren = dynamic_cast<CRationalEntity *>(this)) {
    // The machine starts only after OnInitialize, so the first state finds the class's own set-up
    // done.
    pren->StartMachine(ee);
    return;
  }
  // An entity without a state stack runs its Main once, as a plain function.
  const CEventHandlerEntry *pehe = nullptr;
  // State 1 is searched from depth 0, the class itself, toward its bases, so a derived class's row
  // is found before a base's. A class with none simply runs nothing.
  if (en_pcrClass != nullptr && en_pcrClass->FindState(1, 0, &pehe) >= 0) {
    CWorld::HandlerScope hs(en_pwoWorld, this);
    (this->*(pehe->ehe_pHandler))(ee);
  }
}
void CEntity::Initialize() { Initialize(EVoid()); }

// With runtime data the answer is one flag and a static_cast, which is correct only as long as the
// flag agrees with the real C++ type. Before the entity has its class data, dynamic_cast gives the
// answer. The pointer passed in must not be null.
CRationalEntity *RationalOf(CEntity *pen) {
  if (pen->en_pcrClass == nullptr) return dynamic_cast<CRationalEntity *>(pen);
  return pen->en_pcrClass->cr_bRational ? static_cast<CRationalEntity *>(pen) : nullptr;
}
CMovableEntity *MovableOf(CEntity *pen) {
  if (pen->en_pcrClass == nullptr) return dynamic_cast<CMovableEntity *>(pen);
  return pen->en_pcrClass->cr_bMovable ? static_cast<CMovableEntity *>(pen) : nullptr;
}
CPlayerEntity *PlayerOf(CEntity *pen) {
  if (pen->en_pcrClass == nullptr) return dynamic_cast<CPlayerEntity *>(pen);
  return pen->en_pcrClass->cr_bPlayer ? static_cast<CPlayerEntity *>(pen) : nullptr;
}

// The state machine is stopped first, so OnEnd runs with no state active.
void CEntity::End() {
  if (CRationalEntity *pren = RationalOf(this)) pren->StopMachine();
  OnEnd();
}

void CEntity::Destroy() {
  if (IsDeleted()) return;
  CWorld::Step step(en_pwoWorld);
  // Runs before the deleted bit is set, because SendEvent drops events to a deleted entity: what
  // the entity sends itself in OnEnd is still queued.
  End();
  // From here on SendEvent, SetParent, GetChildOfClass and the prediction pair treat the entity as
  // gone, although its memory is still there.
  en_ulFlags |= ENF_DELETED;
  if (en_pwoWorld != nullptr) {
    en_pwoWorld->wo_ulDestroyed++;
    en_pwoWorld->wo_piPositions.Removed(this);
  }
  // Each child's SetParent(nullptr) takes that child off the end of the list, so the loop below
  // shrinks it by one per turn until it is empty. The children keep their placement and simply
  // stop being carried.
  SetParent(nullptr);
  while (!en_apenChildren.empty()) en_apenChildren.back()->SetParent(nullptr);
  // Logged while ID, class and name can still be read. The hand-over to the world is the last
  // step, and nothing here uses the entity after it.
  _pRecorder->rec_aeDestroyed.push_back({_pTimer->tm_iTick, (SLONG)en_ulID, CTString(GetClassName()), -1, GetName(), _pRecorder->NextOrder()});
  if (en_pwoWorld != nullptr) en_pwoWorld->AddToDestroy(this);
}

// Drops the counted pointers this entity holds. Two entities that point at each other would
// otherwise keep both counts above zero and never be freed.
void CEntity::ClearEntityPointers() {
  if (en_pcrClass != nullptr) Properties::ClearPointers(*this);
  en_penPredictionPair = nullptr;
  if (CMovableEntity *pmen = MovableOf(this)) {
    pmen->en_penReference = nullptr;
    pmen->en_penLauncher = nullptr;
    pmen->en_mkKnobs.mk_openReference.reset();
  }
}

// ---- prediction

// A pair whose other half has gone counts as none.
static CEntity *LivePair(CEntity *pen) {
  // Falls back to the entity itself, so GetPredicted and GetPredictor do not return null.
  CEntity *penPair = pen->GetPredictionPair();
  return penPair != nullptr && !penPair->IsDeleted() ? penPair : pen;
}
// For an original P and its predictor Q, both P and Q give P here, and both give Q from
// GetPredictor. So Q is the head and P the tail; once Q is destroyed, P becomes its own head
// again.
CEntity *CEntity::GetPredicted() { return (en_ulFlags & ENF_PREDICTOR) ? LivePair(this) : this; }
CEntity *CEntity::GetPredictor() { return (en_ulFlags & ENF_PREDICTED) ? LivePair(this) : this; }
// Chains are one pair long: the head is the half no predictor stands in front of, the tail the half
// that is predicted.
BOOL CEntity::IsPredictionHead() { return GetPredictor() == this; }
CEntity *CEntity::GetPredictionTail() { return GetPredicted(); }
void CEntity::SetPredictable(BOOL bPredictable) {
  if (bPredictable) en_ulFlags |= ENF_PREDICTABLE;
  else en_ulFlags &= ~ENF_PREDICTABLE;
}
// Marks and logs the wish only; no predictor is made in this call.
void CEntity::AddToPrediction() {
  en_ulFlags |= ENF_WILLBEPREDICTED;
  _pNetwork->ga_aeAddedToPrediction.push_back({_pTimer->tm_iTick, (SLONG)en_ulID, CTString(GetClassName())});
}

// ---- events

void CEntity::SendEvent(const CEntityEvent &ee) {
  // Without a world there is no queue, and a destroyed entity takes no more events; both cases
  // drop the event silently.
  if (en_pwoWorld == nullptr || IsDeleted()) return;
  CWorld::Step step(en_pwoWorld);
  // The event is queued, not handled inside this call. Its sender is the entity whose handler is
  // running, which need not be this one.
  en_pwoWorld->QueueEvent(en_pwoWorld->wo_penCurrentHandler, this, ee);
}

void CEntity::SendEventInRange(const CEntityEvent &ee, const FLOATaabbox3D &boxRange) {
  if (en_pwoWorld == nullptr) return;
  CWorld::Step step(en_pwoWorld);
  en_pwoWorld->QueueEventInRange(this, ee, boxRange);
}

// ---- set-up

// The render type decides the shape, so the world's index hears of every change.
void CEntity::InitAsVoid() {
  en_RenderType = RT_VOID;
  delete en_pmoModelObject;
  en_pmoModelObject = nullptr;
  NotifyCollisionChanged();
}
void CEntity::InitAsModel() {
  en_RenderType = RT_MODEL;
  // A model already there is kept with its settings, so calling this again does not reset it.
  if (en_pmoModelObject == nullptr) en_pmoModelObject = new CModelObject;
  AdoptModels();
  NotifyCollisionChanged();
}
void CEntity::InitAsEditorModel() {
  en_RenderType = RT_EDITORMODEL;
  if (en_pmoModelObject == nullptr) en_pmoModelObject = new CModelObject;
  AdoptModels();
  NotifyCollisionChanged();
}
void CEntity::InitAsSkaModel() {
  en_RenderType = RT_SKAMODEL;
  if (en_pmiModelInstance == nullptr) en_pmiModelInstance = new CModelInstance;
  AdoptModels();
  NotifyCollisionChanged();
}
void CEntity::InitAsSkaEditorModel() {
  en_RenderType = RT_SKAEDITORMODEL;
  if (en_pmiModelInstance == nullptr) en_pmiModelInstance = new CModelInstance;
  AdoptModels();
  NotifyCollisionChanged();
}
void CEntity::InitAsBrush() {
  // Sets the type only; the geometry itself comes through SetBrush.
  en_RenderType = RT_BRUSH;
  NotifyCollisionChanged();
}
void CEntity::InitAsFieldBrush() {
  en_RenderType = RT_FIELDBRUSH;
  NotifyCollisionChanged();
}
void CEntity::SwitchToModel() {
  // Only the two editor types change. Any other type stays, so a second call alters nothing.
  if (en_RenderType == RT_EDITORMODEL) en_RenderType = RT_MODEL;
  else if (en_RenderType == RT_SKAEDITORMODEL) en_RenderType = RT_SKAMODEL;
  BoxMayHaveChanged();
}
void CEntity::SwitchToEditorModel() {
  if (en_RenderType == RT_MODEL) en_RenderType = RT_EDITORMODEL;
  else if (en_RenderType == RT_SKAMODEL) en_RenderType = RT_SKAEDITORMODEL;
  BoxMayHaveChanged();
}
void CEntity::SetPhysicsFlags(ULONG ulFlags) {
  en_ulPhysicsFlags = ulFlags;
  // Clearing the flag later does not take the entity off the movers here; this method only adds.
  if (ulFlags & EPF_MOVABLE) {
    // Movers set their flags every tick: the class's own answer, not a cast across the libraries.
    if (CMovableEntity *pmen = MovableOf(this)) pmen->AddToMovers();
  }
}

// A caller may safely write back flags it read earlier: passing ENF_DELETED does not destroy the
// entity, and leaving it out does not revive one destroyed since.
void CEntity::SetFlags(ULONG ulFlags) {
  // The deleted bit belongs to the engine.
  en_ulFlags = (ulFlags & ~ENF_DELETED) | (en_ulFlags & ENF_DELETED);
}

void CEntity::SetPlacement(const CPlacement3D &pl) {
  FLOATmatrix3D m;
  // The matrix is derived from the angles here, so the two stored forms of the orientation agree.
  MakeRotationMatrixFast(m, pl.pl_OrientationAngle);
  SetPlacement_internal(pl, m, FALSE);
}

void CEntity::SetParent(CEntity *penParent) {
  // A destroyed entity has let go of its children and takes no new ones: it may be freed at any time.
  if (penParent != nullptr && penParent->IsDeleted()) penParent = nullptr;
  if (penParent == en_penParent) return;
  // Walks up from the wanted parent. If B hangs on A, then A.SetParent(B) visits B, then A, finds
  // itself and leaves everything as it was. A cycle would make SetPlacement_internal carry
  // children without end. An entity asked to be its own parent is caught on the first turn.
  for (CEntity *p = penParent; p != nullptr; p = p->en_penParent) {
    if (p == this) return;  // would make a cycle
  }
  if (en_penParent != nullptr) {
    // An entity stands in its parent's list once, so the search stops at the first match.
    auto &children = en_penParent->en_apenChildren;
    for (size_t i = 0; i < children.size(); i++) {
      if (children[i] == this) { children.erase(children.begin() + (long)i); break; }
    }
  }
  en_penParent = penParent;
  if (penParent != nullptr) {
    penParent->en_apenChildren.push_back(this);
    // From now on it keeps this offset from the parent as the parent moves.
    en_plRelativeToParent = en_plPlacement;
    // Needed at once: if the parent moved before the child did, an old offset would throw the
    // child elsewhere.
    en_plRelativeToParent.AbsoluteToRelativeSmooth(penParent->en_plPlacement);
  }
  // Names the entity whose handler asked for the change, or -1 when none is running.
  const CEntity *penBy = en_pwoWorld != nullptr ? en_pwoWorld->wo_penCurrentHandler : nullptr;
  _pRecorder->rec_apParents.push_back({.iTick = en_pwoWorld != nullptr ? en_pwoWorld->wo_iTick : _pTimer->tm_iTick,
                                       .slID = (SLONG)en_ulID,
                                       .slParent = penParent != nullptr ? (SLONG)penParent->en_ulID : -1,
                                       .slBy = penBy != nullptr ? (SLONG)penBy->en_ulID : -1,
                                       .sqOrder = _pRecorder->NextOrder()});
}

// ---- classes

BOOL CEntity::IsOfClass(const char *strClassName) const {
  // Compares the editor name of the entity's own record, such as "MovableEntity", and ignores
  // bases. GetClassName returns the exported name, such as "CMovableEntity", so its result does
  // not fit here.
  return en_pdecClass != nullptr && strClassName != nullptr && strcmp(en_pdecClass->dec_strName, strClassName) == 0;
}
// The name is looked up once, among the records the class library has seen, and the chain is walked by
// record: every vl::DerivedOf comes here, and a blocker asks three times per entity 20 times a second.
BOOL CEntity::IsDerivedFromClass(const char *strClassName) const {
  if (strClassName == nullptr || en_pdecClass == nullptr) return FALSE;
  const std::vector<const CDLLEntityClass *> *papdec = _pClassLibrary->RecordsNamed(strClassName);
  // No record of that name has been seen, so it cannot be in this entity's chain either.
  if (papdec == nullptr) return FALSE;
  // The usual case compares one pointer per level. The walk begins with the entity's own record,
  // so a class counts as derived from itself.
  if (papdec->size() == 1) {
    const CDLLEntityClass *pdecNamed = papdec->front();
    for (const CDLLEntityClass *pdec = en_pdecClass; pdec != nullptr; pdec = pdec->dec_pdecBase) {
      if (pdec == pdecNamed) return TRUE;
    }
    return FALSE;
  }
  // Several records share the name; meeting any of them in the chain is enough.
  for (const CDLLEntityClass *pdec = en_pdecClass; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    for (const CDLLEntityClass *pdecNamed : *papdec) {
      if (pdec == pdecNamed) return TRUE;
    }
  }
  return FALSE;
}
CEntity *CEntity::GetChildOfClass(const char *strClassName) const {
  // Children stand in the order they were attached, so the earliest match wins. The class must
  // match exactly; a derived one is passed over.
  for (CEntity *pen : en_apenChildren) {
    if (!pen->IsDeleted() && pen->IsOfClass(strClassName)) return pen;
  }
  return nullptr;
}
const char *CEntity::GetClassName() const {
  // The text belongs to the class runtime and must not be freed. An entity without one gives an
  // empty string, not null.
  return en_pcrClass != nullptr ? en_pcrClass->cr_strExportName.c_str() : "";
}

CEntityProperty *CEntity::PropertyForName(const CTString &strName) const {
  return en_pdecClass != nullptr ? en_pdecClass->PropertyForName(strName.c_str()) : nullptr;
}
CEntityProperty *CEntity::PropertyForID(ULONG ulID) const {
  // Goes from the entity's class toward its bases, so an ID used in both gives the derived class's
  // property.
  for (const CDLLEntityClass *pdec = en_pdecClass; pdec != nullptr; pdec = pdec->dec_pdecBase) {
    if (CEntityProperty *pep = pdec->PropertyForID(ulID)) return pep;
  }
  return nullptr;
}

CEntity *CEntity::CreateEntity(const CPlacement3D &plPlacement, SLONG idComponent) {
  CEntityComponent *pec = en_pdecClass->ComponentForIDInChain((ULONG)idComponent);
  if (pec == nullptr || pec->ec_ectType != ECT_CLASS) {
    // The code after this uses pec unchecked and so relies on FatalError not returning. A
    // component that exists but is a model, texture or sound ends here too.
    FatalError("%s: no class component %d", GetClassName(), (int)idComponent);
  }
  return en_pwoWorld->CreateEntity_t(plPlacement, CTFileName(pec->FileName()));
}

// ---- random

FLOAT CEntity::FRnd() {
  // The multiplication wraps modulo 2 to the 32nd, which is well defined for unsigned numbers and
  // the same on every machine. Write_t saves the seed, so a loaded entity goes on with the same
  // sequence.
  en_ulRandomSeed = en_ulRandomSeed * 1664525u + 1013904223u;
  // Keeps the upper 24 bits, which a float holds exactly, and scales them to 0 up to just below 1.
  // From seed 0 the new seed is 1013904223, shifted it is 3960563, and the result is about 0.236.
  return (FLOAT)(en_ulRandomSeed >> 8) * (1.0f / 16777216.0f);
}
ULONG CEntity::IRnd() {
  en_ulRandomSeed = en_ulRandomSeed * 1664525u + 1013904223u;
  // Gives 0 to 65535 from the upper half, since the low bits of such a generator repeat after
  // short periods. From seed 0 the result is 15470.
  return en_ulRandomSeed >> 16;
}

INDEX CEntity::GetMaxPlayers() { return _pNetwork->GetMaxPlayers(); }
CEntity *CEntity::GetPlayerEntity(INDEX iPlayer) { return _pNetwork->GetPlayerEntity(iPlayer); }

// These four go straight to the class record, so the entity must already have its class.
void CEntity::PrecacheModel(SLONG slID) { en_pdecClass->PrecacheModel((ULONG)slID); }
void CEntity::PrecacheTexture(SLONG slID) { en_pdecClass->PrecacheTexture((ULONG)slID); }
void CEntity::PrecacheSound(SLONG slID) { en_pdecClass->PrecacheSound((ULONG)slID); }
void CEntity::PrecacheClass(SLONG slID, INDEX iUser) { en_pdecClass->PrecacheClass((ULONG)slID, iUser); }

// ---- CLiveEntity

void CLiveEntity::Write_t(CTStream *ostr) {
  CEntity::Write_t(ostr);
  // The tag lets Read_t notice at this point that the base part was read with the wrong length.
  ostr->WriteID_t("LIVE");
  *ostr << en_fHealth;
}
void CLiveEntity::Read_t(CTStream *istr) {
  CEntity::Read_t(istr);
  istr->ExpectID_t("LIVE");
  *istr >> en_fHealth;
}

void CLiveEntity::ReceiveDamage(CEntity *penInflictor, INDEX dmtType, FLOAT fDamageAmmount, const FLOAT3D &vHitPoint,
                                const FLOAT3D &vDirection) {
  // A living thing is hurt whatever its health; anything else only while it has health left, so a
  // shot with health can be shot down, once.
  if ((!(en_ulFlags & ENF_ALIVE) && !(en_fHealth > 0)) || IsDeleted()) return;
  EDamage eDamage;
  eDamage.penInflictor = penInflictor;
  eDamage.vDirection = vDirection;
  eDamage.vHitPoint = vHitPoint;
  eDamage.fAmount = fDamageAmmount;
  eDamage.dmtType = dmtType;
  // Dies only with the hit that takes its health to zero: later hits of the same tick, before it has
  // handled its death, hurt it but do not kill it again.
  const BOOL bWasLiving = en_fHealth > 0;
  // The health drops at once, while the events wait in the queue. For a living entity with 50
  // health, hits of 30, 30 and 10 leave 20, -10 and -20: three EDamage events but a single EDeath,
  // sent with the second hit.
  en_fHealth -= fDamageAmmount;
  SendEvent(eDamage);
  if (bWasLiving && en_fHealth <= 0) {
    EDeath eDeath;
    // The death carries the hit that caused it, so its handler can see who did it and how.
    eDeath.eLastDamage = eDamage;
    SendEvent(eDeath);
  }
}

// ---- CMovableEntity

// Layout: "MOVE" the desired and current motion, whether it moves, then the movement parameters and
// what the engine keeps between ticks (gravity, ground, contents, launcher, jump, the planned velocity),
// so that a loaded world moves on exactly as the saved one would.
void CMovableEntity::Write_t(CTStream *ostr) {
  CRationalEntity::Write_t(ostr);
  CTStream &strm = *ostr;
  strm.WriteID_t("MOVE");
  // Read_t lists the same four vectors in the same order; the two arrays have to be changed
  // together.
  const FLOAT3D *av[4] = {&en_vDesiredTranslationRelative, &en_aDesiredRotationRelative,
                          &en_vCurrentTranslationAbsolute, &en_aCurrentRotationAbsolute};
  for (const FLOAT3D *pv : av) strm << (*pv)(1) << (*pv)(2) << (*pv)(3);
  strm << (ULONG)en_bInMovers;
  strm << en_fAcceleration << en_fDeceleration << en_fJumpControlMultiplier << en_fStepUpHeight << en_fStepDnHeight;
  strm << en_fBounceDampParallel << en_fBounceDampNormal << en_fCollisionSpeedLimit << en_fCollisionDamageFactor;
  strm << en_fDensity << (DOUBLE)en_tmMaxHoldBreath;
  strm << en_vGravityDir(1) << en_vGravityDir(2) << en_vGravityDir(3) << en_fGravityA << en_fGravityV;
  // A reference to a destroyed entity, or to one in another world, is written as -1. Its ID could
  // not be found on loading, and Read_t would refuse the whole stream.
  auto WriteID = [&](const CEntityPointer &pen) {
    strm << (SLONG)(pen.ep_pen != nullptr && !pen->IsDeleted() && pen->en_pwoWorld == en_pwoWorld ? (SLONG)pen->en_ulID : -1);
  };
  WriteID(en_penReference);
  strm << en_plReference(1) << en_plReference(2) << en_plReference(3) << en_plReference.pl_distance;
  strm << (SLONG)en_iReferenceSurface << (SLONG)en_iUpContent << (SLONG)en_iDnContent << en_fImmersionFactor;
  WriteID(en_penLauncher);
  strm << (DOUBLE)en_tmJumped << (DOUBLE)en_tmControl;
  strm << (DOUBLE)en_tmLastBreathed << (DOUBLE)en_tmNextDrowning << (DOUBLE)en_tmSwimEntered << (DOUBLE)en_tmNextSwimDamage;
  strm << (DOUBLE)en_tmWalkEntered << (DOUBLE)en_tmNextWalkDamage;
  strm << en_vPlannedVelocity(1) << en_vPlannedVelocity(2) << en_vPlannedVelocity(3);
}
void CMovableEntity::Read_t(CTStream *istr) {
  CRationalEntity::Read_t(istr);
  CTStream &strm = *istr;
  strm.ExpectID_t("MOVE");
  FLOAT3D *av[4] = {&en_vDesiredTranslationRelative, &en_aDesiredRotationRelative,
                    &en_vCurrentTranslationAbsolute, &en_aCurrentRotationAbsolute};
  for (FLOAT3D *pv : av) strm >> (*pv)(1) >> (*pv)(2) >> (*pv)(3);
  ULONG ul;
  strm >> ul;
  // Cleared first because AddToMovers does nothing while it is set; the entity has to be entered
  // in the world's list anew.
  en_bInMovers = FALSE;
  if (ul) AddToMovers();
  DOUBLE tmHold, tmJumped, tmControl;
  strm >> en_fAcceleration >> en_fDeceleration >> en_fJumpControlMultiplier >> en_fStepUpHeight >> en_fStepDnHeight;
  strm >> en_fBounceDampParallel >> en_fBounceDampNormal >> en_fCollisionSpeedLimit >> en_fCollisionDamageFactor;
  strm >> en_fDensity >> tmHold;
  en_tmMaxHoldBreath = tmHold;
  strm >> en_vGravityDir(1) >> en_vGravityDir(2) >> en_vGravityDir(3) >> en_fGravityA >> en_fGravityV;
  // Empties the pointer before looking up the ID, so neither -1 nor a failed lookup leaves the old
  // entity referenced. As with the parent, the entity named must already exist in the world.
  auto ReadID = [&](CEntityPointer &pen, const char *strWhat) {
    SLONG sl;
    strm >> sl;
    pen = nullptr;
    if (sl == -1) return;
    CEntity *penFound = en_pwoWorld != nullptr ? en_pwoWorld->EntityFromID((ULONG)sl) : nullptr;
    if (penFound == nullptr) strm.Throw_t("%s entity %d is not in the stream", strWhat, (int)sl);
    pen = penFound;
  };
  ReadID(en_penReference, "reference");
  strm >> en_plReference(1) >> en_plReference(2) >> en_plReference(3) >> en_plReference.pl_distance;
  SLONG slSurface, slUp, slDn;
  strm >> slSurface >> slUp >> slDn >> en_fImmersionFactor;
  // The rows are checked together while still in locals, so none of the three is stored unless all
  // lie within 0 to 255.
  if (slSurface < 0 || slSurface > 255 || slUp < 0 || slUp > 255 || slDn < 0 || slDn > 255) strm.Throw_t("table row out of range");
  en_iReferenceSurface = slSurface;
  en_iUpContent = slUp;
  en_iDnContent = slDn;
  ReadID(en_penLauncher, "launcher");
  strm >> tmJumped >> tmControl;
  en_tmJumped = tmJumped;
  en_tmControl = tmControl;
  TIME *atm[6] = {&en_tmLastBreathed, &en_tmNextDrowning, &en_tmSwimEntered, &en_tmNextSwimDamage, &en_tmWalkEntered,
                  &en_tmNextWalkDamage};
  // Times travel as DOUBLE and are converted one by one; the order of the array is the order in
  // which Write_t puts them.
  for (TIME *ptm : atm) {
    DOUBLE tm;
    strm >> tm;
    *ptm = tm;
  }
  strm >> en_vPlannedVelocity(1) >> en_vPlannedVelocity(2) >> en_vPlannedVelocity(3);
}

// A copy moves as the original does; what it stands on it finds for itself.
void CMovableEntity::Copy(CEntity &enOther, ULONG ulFlags) {
  CRationalEntity::Copy(enOther, ulFlags);
  CMovableEntity *pmen = dynamic_cast<CMovableEntity *>(&enOther);
  // Another kind of entity gives only what the base copies; the motion here stays as it was.
  if (pmen == nullptr) return;
  en_vDesiredTranslationRelative = pmen->en_vDesiredTranslationRelative;
  en_aDesiredRotationRelative = pmen->en_aDesiredRotationRelative;
  en_vCurrentTranslationAbsolute = pmen->en_vCurrentTranslationAbsolute;
  en_aCurrentRotationAbsolute = pmen->en_aCurrentRotationAbsolute;
  en_fAcceleration = pmen->en_fAcceleration;
  en_fDeceleration = pmen->en_fDeceleration;
  en_fJumpControlMultiplier = pmen->en_fJumpControlMultiplier;
  en_fStepUpHeight = pmen->en_fStepUpHeight;
  en_fStepDnHeight = pmen->en_fStepDnHeight;
  en_fBounceDampParallel = pmen->en_fBounceDampParallel;
  en_fBounceDampNormal = pmen->en_fBounceDampNormal;
  en_fCollisionSpeedLimit = pmen->en_fCollisionSpeedLimit;
  en_fCollisionDamageFactor = pmen->en_fCollisionDamageFactor;
  en_fDensity = pmen->en_fDensity;
  en_tmMaxHoldBreath = pmen->en_tmMaxHoldBreath;
  en_vGravityDir = pmen->en_vGravityDir;
  en_fGravityA = pmen->en_fGravityA;
  en_fGravityV = pmen->en_fGravityV;
  en_penLauncher = pmen->en_penLauncher;
  en_vPlannedVelocity = pmen->en_vPlannedVelocity;
  en_tmJumped = pmen->en_tmJumped;
  en_tmControl = pmen->en_tmControl;
  en_mkKnobs = pmen->en_mkKnobs;
  // Goes through AddToMovers instead of copying the flag: a flag set without an entry in the
  // world's list would keep the entity from ever being added.
  if (pmen->en_bInMovers) AddToMovers();
}
BOOL CMovableEntity::AllowForGroundPolygon(CBrushPolygon *pbpo) { return TRUE; }
// Clears the desired motion along with the current one; otherwise the entity would still be asking
// to move.
void CMovableEntity::ForceFullStop() {
  en_vDesiredTranslationRelative = FLOAT3D(0, 0, 0);
  en_aDesiredRotationRelative = ANGLE3D(0, 0, 0);
  en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, 0);
  en_aCurrentRotationAbsolute = ANGLE3D(0, 0, 0);
}
// Rotation, desired and current, goes on.
void CMovableEntity::ForceStopTranslation() {
  en_vDesiredTranslationRelative = FLOAT3D(0, 0, 0);
  en_vCurrentTranslationAbsolute = FLOAT3D(0, 0, 0);
}
void CMovableEntity::AddToMovers() {
  // Without a world the flag stays FALSE, so a later call can still enter the entity.
  if (en_bInMovers || en_pwoWorld == nullptr) return;
  en_bInMovers = TRUE;
  en_pwoWorld->AddMover(this);
}

// Returns once the animation scheduled on the model has started (a smooth change starts it later); other
// events go to the caller meanwhile.
BOOL CMovableModelEntity::WaitUntilScheduledAnimStarts(const CEntityEvent &ee) {
  // Without a model the start counts as 0, which has passed already, so the wait ends at once.
  const TIME tmStart = en_pmoModelObject != nullptr ? en_pmoModelObject->ao_tmAnimStart : 0;
  // The small tolerance below lets a start that equals this tick but for rounding count as
  // reached.
  const TIME tmNow = _pTimer->CurrentTick();
  // Once started it returns; the timer, if it was the wait's, has fired, and a caller's stays as it was.
  if (tmStart <= tmNow + 1e-4) {
    Return(EReturn());
    return TRUE;
  }
  // Start 12.0, now 11.8: the first event sets the timer for 12.0, and the timer event then finds
  // the start reached and returns. If the animation has been put off meanwhile, the timer event
  // sets a new timer for the later time.
  if (ee.ee_slEvent == EVENTCODE_EVoid || ee.ee_slEvent == EVENTCODE_EBegin || ee.ee_slEvent == EVENTCODE_ETimer) {
    SetTimerAt(tmStart);
    return TRUE;
  }
  return FALSE;
}

// Made at the first request and begun with the current position, so the list is not empty. A later
// request can only enlarge it: 8, then 20, then 4 leaves room for 20. The entity keeps ownership
// and deletes it in its destructor.
CLastPositions *CEntity::GetLastPositions(INDEX ctPositions) {
  if (en_plpLastPositions == nullptr) {
    en_plpLastPositions = new CLastPositions(ctPositions);
    en_plpLastPositions->AddPosition(en_plPlacement.pl_PositionVector);
  } else if (ctPositions > en_plpLastPositions->lp_ctMax) {
    en_plpLastPositions->SetMax(ctPositions);
  }
  return en_plpLastPositions;
}

// Layout: "PLCH" name, team, identity, appearance; then "PLVP" the view point, its previous-tick copy
// (position and angles each) and the ping. Streams written before the view point was kept have no
// "PLVP": their players start with the defaults.
static void WritePlacement(CTStream &strm, const CPlacement3D &pl) {
  strm << pl.pl_PositionVector(1) << pl.pl_PositionVector(2) << pl.pl_PositionVector(3);
  strm << pl.pl_OrientationAngle(1) << pl.pl_OrientationAngle(2) << pl.pl_OrientationAngle(3);
}
static CPlacement3D ReadFinitePlacement(CTStream &strm, const char *strWhat) {
  CPlacement3D pl;
  strm >> pl.pl_PositionVector(1) >> pl.pl_PositionVector(2) >> pl.pl_PositionVector(3);
  strm >> pl.pl_OrientationAngle(1) >> pl.pl_OrientationAngle(2) >> pl.pl_OrientationAngle(3);
  // The placement is returned only if it passes, so a failed read leaves the caller's member
  // unchanged.
  if (!IsFinite(pl)) strm.Throw_t("the %s is not finite", strWhat);
  return pl;
}

void CPlayerEntity::Write_t(CTStream *ostr) {
  CMovableModelEntity::Write_t(ostr);
  ostr->WriteID_t("PLCH");
  *ostr << en_pcCharacter.pc_strName << en_pcCharacter.pc_strTeam;
  // Raw bytes with no length in front: changing the size of either array changes the layout of the
  // stream.
  ostr->Write_t(en_pcCharacter.pc_aubGUID, sizeof(en_pcCharacter.pc_aubGUID));
  ostr->Write_t(en_pcCharacter.pc_aubAppearance, sizeof(en_pcCharacter.pc_aubAppearance));
  ostr->WriteID_t("PLVP");
  WritePlacement(*ostr, en_plViewpoint);
  WritePlacement(*ostr, en_plLastViewpoint);
  *ostr << en_tmPing;
}
void CPlayerEntity::Read_t(CTStream *istr) {
  CMovableModelEntity::Read_t(istr);
  istr->ExpectID_t("PLCH");
  *istr >> en_pcCharacter.pc_strName >> en_pcCharacter.pc_strTeam;
  istr->Read_t(en_pcCharacter.pc_aubGUID, sizeof(en_pcCharacter.pc_aubGUID));
  istr->Read_t(en_pcCharacter.pc_aubAppearance, sizeof(en_pcCharacter.pc_aubAppearance));
  const CPlacement3D plZero(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  // The defaults are set before looking for the chunk, so reading over an existing player leaves
  // none of its old values behind.
  en_plViewpoint = plZero;
  en_plLastViewpoint = plZero;
  en_tmPing = 0.0f;
  // The size is tested first because a tag takes 4 bytes and the player's data may be the last in
  // the stream; peeking there would go past the end. Any other tag is left unread for whoever
  // reads next.
  if (istr->GetStreamSize() >= istr->GetPos_t() + 4 && istr->PeekID_t() == CChunkID("PLVP")) {
    istr->ExpectID_t("PLVP");
    en_plViewpoint = ReadFinitePlacement(*istr, "view point");
    en_plLastViewpoint = ReadFinitePlacement(*istr, "previous view point");
    *istr >> en_tmPing;
    if (!std::isfinite(en_tmPing)) istr->Throw_t("the ping is not finite");
  }
}

void CPlayerEntity::Copy(CEntity &enOther, ULONG ulFlags) {
  CMovableModelEntity::Copy(enOther, ulFlags);
  CPlayerEntity *pplOther = dynamic_cast<CPlayerEntity *>(&enOther);
  // Copying from an entity that is no player keeps this one's character, view points and ping.
  if (pplOther == nullptr) return;
  en_pcCharacter = pplOther->en_pcCharacter;
  en_plViewpoint = pplOther->en_plViewpoint;
  en_plLastViewpoint = pplOther->en_plLastViewpoint;
  en_tmPing = pplOther->en_tmPing;
}

// Searches the network's player slots for this very object; an entity in none of them gets -1.
INDEX CPlayerEntity::GetMyPlayerIndex() const {
  for (INDEX i = 0; i < _pNetwork->GetMaxPlayers(); i++) {
    if (_pNetwork->GetPlayerEntity(i) == this) return i;
  }
  return -1;
}

// This and the next three do nothing by default; a player class overrides those it needs.
void CPlayerEntity::ApplyAction(const CPlayerAction &pa, FLOAT tmLatency) {}
void CPlayerEntity::Disconnect() {}
void CPlayerEntity::CharacterChanged(const CPlayerCharacter &pcNew) {}
void CPlayerEntity::GetGameSpyPlayerInfo(INDEX iPlayer, CTString &strOut) {}
// Sets all three, so a caller does not read unset numbers when a player class keeps no statistics.
void CPlayerEntity::GetGameStatistics(INDEX &iScore, INDEX &iKills, INDEX &iDeaths) const { iScore = iKills = iDeaths = 0; }
