/*
 * Builds a vault door out of attached models and plays animations on its parts on request. Two
 * kinds of table drive it: one says which part hangs where, the other which animation runs on
 * which part for an action or a starting state. Main sets up the base model, attaches the parts in
 * table order, starts the animations of the chosen state and then waits for events without end. An
 * ESafeDoorAction that arrives is looked up in the action table, and the model to animate is found
 * by following the attachment tree from the base. A part that cannot be found is skipped.
 */
#include <Vorlund/Movers/SafeDoor.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <array>

VL_ENUM_DESCRIPTOR(SafeDoorState, {SDS_CLOSED_STATIC, "Closed static"}, {SDS_CLOSED_ACTIVE, "Closed active"},
                   {SDS_OPEN_STATIC, "Open static"}, {SDS_OPEN_ACTIVE, "Open active"});
VL_ENUM_DESCRIPTOR(SafeDoorAction, {SDA_BASE_CLOSED, "Base closed"}, {SDA_BASE_OPEN, "Base open"},
                   {SDA_BASE_CLOSING, "Base closing"}, {SDA_BASE_OPENING, "Base opening"},
                   {SDA_LOCK_STATIC, "Lock static"}, {SDA_LOCK_ROTATE_SLOW, "Lock rotate slow"},
                   {SDA_LOCK_ROTATE_MEDIUM, "Lock rotate medium"}, {SDA_LOCK_ROTATE_FAST, "Lock rotate fast"},
                   {SDA_PROTECTION_CLOSED, "Protection closed"}, {SDA_PROTECTION_OPEN, "Protection open"},
                   {SDA_PROTECTION_CLOSING, "Protection closing"}, {SDA_PROTECTION_OPENING, "Protection opening"},
                   {SDA_GEARS_STATIC, "Gears static"}, {SDA_GEARS_ROTATE, "Gears rotate"},
                   {SDA_WHEELS_STATIC, "Wheels static"}, {SDA_WHEELS_ROTATE, "Wheels rotate"});
template VL_API void ClearToDefault<SafeDoorState>(SafeDoorState &);
template VL_API void ClearToDefault<SafeDoorAction>(SafeDoorAction &);
template VL_API void ClearToDefault<ESafeDoorAction>(ESafeDoorAction &);

VL_PROPERTIES(CSafeDoor,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Safe door")),
  VL_PROPERTY_ENUM(SafeDoorState, 2, m_eState, "State", 0, SDS_CLOSED_STATIC),
  VL_PROPERTY(STRING, 3, m_strUnused, "", 0, CTString("")),
  VL_PROPERTY(COLOR, 4, m_colLight, "Color light", 0, 0xFFFFFF00u),
  VL_PROPERTY(COLOR, 5, m_colAmbient, "Color ambient", 0, 0x00000000u),
  VL_PROPERTY(ANGLE3D, 6, m_aLightDirection, "Light direction", 0, ANGLE3D(0, 0, 0)))
VL_COMPONENTS(CSafeDoor,
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_SAFEDOOR, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_GEAR, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Gear.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_HANDLE, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Handle.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_LOCK, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Lock.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_PROTECTION, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Protection.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_SMALLLOCK, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Smallock.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_STATIC, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Static.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_WHEELHOLDER, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Wheelholder.mdl"),
  VL_COMPONENT(MODEL, CSafeDoor::MODEL_WHEELS, "EFNMModelsMP\\Tremmo\\Pardek\\SafeDoor_Wheels.mdl"),
  VL_COMPONENT(TEXTURE, CSafeDoor::TEXTURE_SAFEDOOR, "EFNMModelsMP\\Tremmo\\Pardek\\RustSet.tex"))
VL_STATES(CSafeDoor,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForActions, 0x080e0001),
  VL_STEP(EndMain, 0x080e0002))
VL_CLASS_RECORD(CSafeDoor, vl::names::SafeDoor, "Thumbnails\\MovingBrush.tbn")

namespace {

// A part hangs at an attachment position of its parent's model; the rows stand in the order the door
// is assembled, each parent before its children.
struct PartRow {
  SafeDoorPart ePart;
  // PartModel follows this link upward until it reaches SDP_BASE, so the rows must not form a
  // ring.
  SafeDoorPart eParent;
  // The position is counted within the parent's model, so it has to differ only among children of
  // one parent: SDP_GEAR_0 and SDP_WHEELS_0 both use 0.
  INDEX iAttachment;
  SLONG idModel;
};
// Read upward, a row gives the path to a part: SDP_WHEELS_1 hangs at 0 of SDP_WHEELHOLDER_1, which
// hangs at 1 of SDP_LOCK, which hangs at 2 of the base.
constexpr PartRow aParts[] = {
    {SDP_STATIC, SDP_BASE, 0, CSafeDoor::MODEL_STATIC},
    {SDP_GEAR_0, SDP_STATIC, 0, CSafeDoor::MODEL_GEAR},
    {SDP_GEAR_1, SDP_STATIC, 1, CSafeDoor::MODEL_GEAR},
    {SDP_PROTECTION, SDP_BASE, 1, CSafeDoor::MODEL_PROTECTION},
    {SDP_SMALLLOCK_0, SDP_PROTECTION, 0, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_SMALLLOCK_1, SDP_PROTECTION, 1, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_SMALLLOCK_2, SDP_PROTECTION, 2, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_SMALLLOCK_3, SDP_PROTECTION, 3, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_SMALLLOCK_4, SDP_PROTECTION, 4, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_SMALLLOCK_5, SDP_PROTECTION, 5, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_SMALLLOCK_6, SDP_PROTECTION, 6, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_SMALLLOCK_7, SDP_PROTECTION, 7, CSafeDoor::MODEL_SMALLLOCK},
    {SDP_LOCK, SDP_BASE, 2, CSafeDoor::MODEL_LOCK},
    {SDP_WHEELHOLDER_0, SDP_LOCK, 0, CSafeDoor::MODEL_WHEELHOLDER},
    {SDP_WHEELS_0, SDP_WHEELHOLDER_0, 0, CSafeDoor::MODEL_WHEELS},
    {SDP_WHEELHOLDER_1, SDP_LOCK, 1, CSafeDoor::MODEL_WHEELHOLDER},
    {SDP_WHEELS_1, SDP_WHEELHOLDER_1, 0, CSafeDoor::MODEL_WHEELS},
    {SDP_HANDLE, SDP_LOCK, 2, CSafeDoor::MODEL_HANDLE},
};
// There are 18 rows for the 19 values below SDP_COUNT less the base. This compares numbers only,
// so a new part needs both its enum value and exactly one row of its own.
static_assert(std::size(aParts) == SDP_COUNT - 1, "every part but the base hangs somewhere");

constexpr const PartRow *RowOf(SafeDoorPart ePart) {
  for (const PartRow &r : aParts) {
    if (r.ePart == ePart) return &r;
  }
  // The base has no row, and neither has a value outside the list; PartModel deals with the base
  // before it asks.
  return nullptr;
}
// A parent is always assembled before its children.
constexpr bool ParentsComeFirst() {
  for (size_t i = 0; i < std::size(aParts); i++) {
    // The base is no row of the table: SetModel provides it before any part is attached.
    if (aParts[i].eParent == SDP_BASE) continue;
    bool bBefore = false;
    // Only earlier rows count. SDP_WHEELS_0 in row 14 passes because SDP_WHEELHOLDER_0 stands in
    // row 13; swapped, the check would fail.
    for (size_t j = 0; j < i; j++) bBefore = bBefore || aParts[j].ePart == aParts[i].eParent;
    if (!bBefore) return false;
  }
  return true;
}
// Were a child listed first, AttachSafeDoorParts would find no parent model for it and leave it
// out without a word, so the order is checked while compiling.
static_assert(ParentsComeFirst());

// One animation a row starts on one part; flags loop (AOF_LOOPING) or play once (AOF_ONCE).
struct AnimRow {
  INDEX iValue;  // the action, or the state for the animations the door starts with
  SafeDoorPart ePart;
  // The index belongs to the part's own model, so one number means different things on different
  // parts: 1 opens the base but turns the lock fast.
  INDEX iAnim;
  ULONG ulFlags;
};
// The gears and the wheels turn through the animations of the parts that carry them.
constexpr AnimRow aActions[] = {
    {SDA_BASE_CLOSED, SDP_BASE, 0, AOF_LOOPING},
    {SDA_BASE_OPEN, SDP_BASE, 3, AOF_LOOPING},
    {SDA_BASE_CLOSING, SDP_BASE, 2, AOF_ONCE},
    {SDA_BASE_OPENING, SDP_BASE, 1, AOF_ONCE},
    {SDA_LOCK_STATIC, SDP_LOCK, 0, AOF_LOOPING},
    {SDA_LOCK_ROTATE_SLOW, SDP_LOCK, 3, AOF_LOOPING},
    {SDA_LOCK_ROTATE_MEDIUM, SDP_LOCK, 2, AOF_LOOPING},
    {SDA_LOCK_ROTATE_FAST, SDP_LOCK, 1, AOF_LOOPING},
    {SDA_PROTECTION_CLOSED, SDP_PROTECTION, 0, AOF_ONCE},
    {SDA_PROTECTION_OPEN, SDP_PROTECTION, 3, AOF_ONCE},
    {SDA_PROTECTION_CLOSING, SDP_PROTECTION, 2, AOF_ONCE},
    {SDA_PROTECTION_OPENING, SDP_PROTECTION, 1, AOF_ONCE},
    {SDA_GEARS_STATIC, SDP_STATIC, 0, AOF_LOOPING},
    {SDA_GEARS_ROTATE, SDP_STATIC, 1, AOF_LOOPING},
    {SDA_WHEELS_STATIC, SDP_WHEELHOLDER_0, 0, AOF_LOOPING},
    {SDA_WHEELS_STATIC, SDP_WHEELHOLDER_1, 0, AOF_LOOPING},
    {SDA_WHEELS_ROTATE, SDP_WHEELHOLDER_0, 1, AOF_LOOPING},
    {SDA_WHEELS_ROTATE, SDP_WHEELHOLDER_1, 1, AOF_LOOPING},
};
// What runs from the start, by "State"; "Closed static" starts nothing.
constexpr AnimRow aStates[] = {
    {SDS_CLOSED_ACTIVE, SDP_STATIC, 1, AOF_LOOPING},
    {SDS_OPEN_STATIC, SDP_BASE, 3, AOF_LOOPING},
    {SDS_OPEN_STATIC, SDP_PROTECTION, 3, AOF_LOOPING},
    {SDS_OPEN_ACTIVE, SDP_BASE, 3, AOF_LOOPING},
    {SDS_OPEN_ACTIVE, SDP_PROTECTION, 3, AOF_LOOPING},
    {SDS_OPEN_ACTIVE, SDP_STATIC, 1, AOF_LOOPING},
};

}  // namespace

void CSafeDoor::Precache() {
  // The loop relies on the model ids being consecutive, from 0x80E01 to 0x80E09. A model added
  // outside that run would not be precached.
  for (SLONG id = MODEL_SAFEDOOR; id <= MODEL_WHEELS; id++) PrecacheModel(id);
  PrecacheTexture(TEXTURE_SAFEDOOR);
}

SLONG CSafeDoor::GetUsedMemory() {
  // The difference of the sizes adds only what this class puts on top of its base, whose share the
  // base call reports. The characters of the two saved strings come on top; the rebuilt
  // description is not counted.
  SLONG slUsed = CRationalEntity::GetUsedMemory() + (SLONG)(sizeof(CSafeDoor) - sizeof(CRationalEntity));
  return slUsed + m_strName.Length() + m_strUnused.Length();
}

const CTString &CSafeDoor::GetDescription() const {
  const char *strState = SafeDoorState_enum.NameForValue(m_eState);
  // A state outside the list has no name and gives an empty description.
  m_strDescription = strState != nullptr ? strState : "";
  return m_strDescription;
}

BOOL CSafeDoor::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  AnglesToDirectionVector(m_aLightDirection, vLightDirection);
  // The vector made from the angles is turned round before it is handed back. All three parameters
  // are overwritten, so the door is lit by its own properties and not by what the caller passed
  // in.
  vLightDirection = -vLightDirection;
  colLight = m_colLight;
  colAmbient = m_colAmbient;
  return FALSE;
}

// The factor passed in is discarded, so distance does not change the level of detail.
void CSafeDoor::AdjustMipFactor(FLOAT &fMipFactor) { fMipFactor = 0.0f; }

// Walked from the base each time: the tree may have been loaded since the door was assembled.
CModelObject *CSafeDoor::PartModel(SafeDoorPart ePart) {
  if (ePart == SDP_BASE) return GetModelObject();
  const PartRow *pr = RowOf(ePart);
  if (pr == nullptr) return nullptr;
  // The recursion ends at the base; for SDP_WHEELS_0 it passes through the wheel holder and the
  // lock. A link missing anywhere on the way makes the whole result null, so callers must check
  // it.
  CModelObject *pmoParent = PartModel(pr->eParent);
  if (pmoParent == nullptr) return nullptr;
  CAttachmentModelObject *pamo = pmoParent->GetAttachmentModel(pr->iAttachment);
  // The pointer leads into the attachment itself and is good only as long as that attachment
  // exists.
  return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
}

void CSafeDoor::AttachSafeDoorParts() {
  SetModel(MODEL_SAFEDOOR);
  SetModelMainTexture(TEXTURE_SAFEDOOR);
  // The base model must be set by now, since the first row already looks for its parent there.
  for (const PartRow &r : aParts) {
    CModelObject *pmoParent = PartModel(r.eParent);
    if (pmoParent != nullptr) AddAttachmentToModel(this, *pmoParent, r.iAttachment, r.idModel, TEXTURE_SAFEDOOR, 0, 0, 0);
  }
  // This has to follow the assembly, because PartModel finds only parts that are attached.
  // SDS_OPEN_ACTIVE matches three rows and so starts the base, the protection and the gears'
  // carrier.
  for (const AnimRow &r : aStates) {
    if (r.iValue != m_eState) continue;
    CModelObject *pmo = PartModel(r.ePart);
    if (pmo != nullptr) pmo->PlayAnim(r.iAnim, r.ulFlags);
  }
}

// An action touches only the parts in its rows; the others keep playing what they had. Nothing
// follows by itself: after SDA_BASE_OPENING has played once, SDA_BASE_OPEN must be sent if it is
// wanted. The state property is not changed either, so GetDescription goes on naming the state set
// for the start.
void CSafeDoor::PlaySafeDoorAction(SafeDoorAction eAction) {
  for (const AnimRow &r : aActions) {
    // The search goes on after a match, because a wheel action has two rows, one for each wheel
    // holder.
    if (r.iValue != eAction) continue;
    CModelObject *pmo = PartModel(r.ePart);
    if (pmo != nullptr) pmo->PlayAnim(r.iAnim, r.ulFlags);
  }
}

BOOL CSafeDoor::Main(const CEntityEvent &__eeInput) {
  // The entity is made a model before its flags and its model are set.
  InitAsModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  AttachSafeDoorParts();
  return vl::WaitForEvents(*this, stWaitForActions);
}

// Takes every event, so that nothing sent to the door goes past it.
BOOL CSafeDoor::WaitForActions(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ESafeDoorAction>()) PlaySafeDoorAction(__eeInput.As<ESafeDoorAction>().sdaAction);
  return TRUE;
}

BOOL CSafeDoor::EndMain(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this);
}
