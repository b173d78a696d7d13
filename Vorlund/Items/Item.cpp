/*
 * Runs the life of a pick-up as a state machine on the entity. ItemLoop settles, applies the
 * session's rules and rests in WaitForPasses, which calls the kind's ItemCollected when a player
 * passes. PickUpBy then either returns to the loop or jumps to ItemReceived, which hides the item
 * and ends the loop with EEnd or brings it back through Reappear. The picked-by mask links
 * PickUpBy to the drawing code, which hides a staying item from those who took it. The look
 * helpers work on the model that Initialize sets.
 */
#include <Vorlund/Items/Item.h>
#include <Vorlund/Common/EventRouting.h>
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Common/SpawnHelpers.h>
#include <Vorlund/Player/Player.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <bit>
#include <cmath>

// A change to the engine's AOF flags or to the bits of the hidden mip factor stops the build here.
static_assert(CItem::AOF_IDLE == 6);
static_assert(std::bit_cast<ULONG>(CItem::MIP_FACTOR_HIDDEN) == 0x7F61B1E6);

VL_PROPERTIES(CItem,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Item")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY(FLOAT, 5, m_fAmount, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 6, m_fRespawnDelay, "", 0, 0.0f),
  VL_PROPERTY(FLOAT, 26, m_fCustomRespawnTime, "Respawn Time", 0, 0.0f),
  VL_PROPERTY(BOOL, 7, m_bRespawn, "Respawn", 'R', FALSE),
  VL_PROPERTY(ENTITYPTR, 8, m_penTarget, "Target", 'T', nullptr),
  VL_PROPERTY(BOOL, 9, m_bPickupOnce, "PickupOnce", 'P', FALSE),
  VL_PROPERTY(SOUNDOBJECT, 10, m_soPickUp, "", 0),
  VL_PROPERTY(FLOAT, 12, m_fPickSoundLength, "", 0, 0.0f),
  VL_PROPERTY(BOOL, 14, m_bDropped, "", 0, FALSE),
  VL_PROPERTY(INDEX, 15, m_ulPickedByMask, "", 0, 0),
  VL_PROPERTY(BOOL, 16, m_bFloating, "Floating", 'F', FALSE),
  VL_PROPERTY(ENTITYPTR, 255, m_penPredictionPair, "", 0, nullptr))
VL_COMPONENTS(CItem, VL_COMPONENT(MODEL, CItem::MODEL_ITEM, "EFNMModels\\Items\\ItemHolder\\ItemHolder.mdl"))
VL_STATES(CItem,
  VL_PROCEDURE(ItemCollected, 0x03200000),
  VL_PROCEDURE(ItemLoop, 0x03200001),
  VL_STEP(WaitToSettle, 0x03200002),
  VL_STEP(TakePart, 0x03200003),
  VL_STEP(WaitForPasses, 0x03200004),
  VL_STEP(WaitForPickSound, 0x03200005),
  VL_STEP(RemoveItem, 0x03200006),
  VL_PROCEDURE(ItemReceived, 0x03200008),
  VL_STEP(WaitForRespawn, 0x03200009),
  VL_STEP(Reappear, 0x0320000a))
VL_CLASS_RECORD(CItem, vl::names::Item, "")

namespace {

// The bit of a player in a picked-by mask: 1 << its slot; 0 for an entity that is no player or holds
// none of the engine's slots, which a 32-bit mask would otherwise shift past.
ULONG PickedByBit(CEntity *pen) {
  // The cast gives null for a null pen, so the class test after it runs on a real entity. Slot 3
  // gives 1 << 3 = 8.
  auto *ppl = dynamic_cast<CPlayerEntity *>(pen);
  if (ppl == nullptr || !pen->IsOfClass(vl::names::Player)) return 0;
  const INDEX iPlayer = ppl->GetMyPlayerIndex();
  if (iPlayer < 0 || iPlayer >= CNetworkLibrary::MaxPlayers) return 0;
  return 1UL << iPlayer;
}

}  // namespace

SLONG CItem::GetUsedMemory() {
  return CMovableModelEntity::GetUsedMemory() + (SLONG)(sizeof(CItem) - sizeof(CMovableModelEntity)) +
         (SLONG)m_strName.Length() + (SLONG)m_strDescription.Length();
}

const CTString &CItem::GetName() const { return m_strName; }
const CTString &CItem::GetDescription() const { return m_strDescription; }
BOOL CItem::IsTargetable() const { return TRUE; }

// A dim light from one side that turns with the item.
BOOL CItem::AdjustShadingParameters(FLOAT3D &vLightDirection, COLOR &colLight, COLOR &colAmbient) {
  colLight = 0x40404040;
  colAmbient = 0x60606060;
  const FLOAT fOneThird = 1.0f / std::sqrt(3.0f);
  vLightDirection = GetRotationMatrix() * FLOAT3D(-fOneThird, -fOneThird, -fOneThird);
  return FALSE;
}

void CItem::AdjustMipFactor(FLOAT &fMipFactor) {
  // The flare is black up close and fades in to white from mip factor 5 to 7.
  if (CModelObject *pmo = GetModelObject()) {
    if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_FLARE)) {
      const FLOAT fClamped = Clamp(fMipFactor, 5.0f, 7.0f);
      // Factor 6 gives 0.5 * 255, cut to 127, so the colour is 0x7F7F7FFF. The factor has to be
      // read before the mask test below may replace it with MIP_FACTOR_HIDDEN.
      const ULONG ulB = (ULONG)((fClamped - 5.0f) / 2.0f * 255.0f);
      pamo->amo_moModelObject.SetModelColor((ulB << 24) + (ulB << 16) + (ulB << 8) + 0xFF);
    }
  }
  // The player who has taken a staying item does not see it.
  if (((ULONG)m_ulPickedByMask & _ulViewingPlayerMask) != 0 && !plr_bRenderPicked) fMipFactor = MIP_FACTOR_HIDDEN;
}

CEntity *CItem::GetPredictionPair() { return m_penPredictionPair.ep_pen; }
void CItem::SetPredictionPair(CEntity *penPair) { m_penPredictionPair = penPair; }
FLOAT CItem::GetPredictionRange() { return cli_fPredictItemsRange; }
// Does nothing for the base. An override may destroy the item, since TakePart tests IsDeleted
// straight after the call.
void CItem::AdjustDifficulty() {}

void CItem::Initialize() {
  InitAsModel();
  SetFlags(GetFlags() | ENF_SEETHROUGH);
  SetPhysicsFlags(m_bFloating ? EPF_FLOATER : EPF_CORPSE);
  SetCollisionFlags(ECF_ITEM);
  en_fDeceleration = 60.0f;
  SetModel(MODEL_ITEM);
  SetDesiredTranslation(FLOAT3D(0, 0, 0));
}

void CItem::StartOnHolder(INDEX iAnim, INDEX iBox) {
  Initialize();
  StartModelAnim(iAnim, AOF_IDLE);
  ForceCollisionBoxIndexChange(iBox);
}

void CItem::AddItem(ULONG idModel, ULONG idTexture, ULONG idReflection, ULONG idSpecular, ULONG idBump) {
  AddItemSpecial(ITEMHOLDER_ATTACHMENT_ITEM, idModel, idTexture, idReflection, idSpecular, idBump);
}

void CItem::AddItemSpecial(INDEX iAttachment, ULONG idModel, ULONG idTexture, ULONG idReflection, ULONG idSpecular,
                           ULONG idBump) {
  if (CModelObject *pmo = GetModelObject()) {
    AddAttachmentToModel(this, *pmo, iAttachment, idModel, idTexture, idReflection, idSpecular, idBump);
  }
}

void CItem::AddItemAttachment(INDEX iAttachment, ULONG idModel, ULONG idTexture, ULONG idReflection,
                              ULONG idSpecular, ULONG idBump) {
  CModelObject *pmo = GetModelObject();
  CAttachmentModelObject *pamoItem = pmo != nullptr ? pmo->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_ITEM) : nullptr;
  // AddItem has to come first: without the item attachment there is nothing to hang the part on,
  // and the call does nothing.
  if (pamoItem == nullptr) return;
  AddAttachmentToModel(this, pamoItem->amo_moModelObject, iAttachment, idModel, idTexture, idReflection, idSpecular,
                       idBump);
}

void CItem::SetItemAttachmentAnim(INDEX iAttachment, INDEX iAnim) {
  CModelObject *pmo = GetModelObject();
  CAttachmentModelObject *pamoItem = pmo != nullptr ? pmo->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_ITEM) : nullptr;
  if (pamoItem == nullptr) return;
  if (CAttachmentModelObject *pamo = pamoItem->amo_moModelObject.GetAttachmentModel(iAttachment)) {
    pamo->amo_moModelObject.PlayAnim(iAnim, AOF_ONCE);
  }
}

void CItem::AddFlare(ULONG idModel, ULONG idTexture, const FLOAT3D &vPos, const FLOAT3D &vStretch) {
  // Both flags are tested at the moment of the call, so they must be set before the kind builds
  // its look.
  if (m_bRespawn || m_bDropped) return;
  CModelObject *pmo = GetModelObject();
  if (pmo == nullptr) return;
  AddAttachmentToModel(this, *pmo, ITEMHOLDER_ATTACHMENT_FLARE, idModel, idTexture, 0, 0, 0);
  if (CAttachmentModelObject *pamo = pmo->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_FLARE)) {
    pamo->amo_moModelObject.StretchModel(vStretch);
    pamo->amo_plRelative.pl_PositionVector = vPos;
  }
}

void CItem::StretchItem(const FLOAT3D &vStretch) {
  CModelObject *pmo = GetModelObject();
  CAttachmentModelObject *pamoItem = pmo != nullptr ? pmo->GetAttachmentModel(ITEMHOLDER_ATTACHMENT_ITEM) : nullptr;
  if (pamoItem == nullptr) return;
  pamoItem->amo_moModelObject.StretchModel(vStretch);
  ModelChangeNotify();
}

void CItem::ShowLook(const ItemLook &il, SLONG idFlareModel, SLONG idFlareTexture) {
  // AddItem goes first because StretchItem looks up the attachment it adds. The last stretch
  // touches the item model alone; the flare keeps the one AddFlare gave it.
  AddItem(il.il_idModel, il.il_idTexture, il.il_idReflection, il.il_idSpecular, il.il_idBump);
  AddFlare(idFlareModel, idFlareTexture, il.il_vFlarePos, il.il_vFlareStretch);
  StretchItem(FLOAT3D(il.il_fStretch, il.il_fStretch, il.il_fStretch));
}

INDEX CItem::AmountGiven() const {
  // A NaN is unequal to itself; it has to be caught here because converting it to an integer is
  // undefined.
  if (!(m_fAmount == m_fAmount)) return 0;
  // The clamp runs in DOUBLE because 2147483647 has no exact FLOAT and would round up to
  // 2147483648, one past INDEX. So 12.9 gives 12, -12.9 gives -12 and 3e9 gives 2147483647.
  return (INDEX)std::trunc(Clamp((DOUBLE)m_fAmount, -2147483648.0, 2147483647.0));
}

void CItem::GoUnlessNeeded(BOOL bWanted) {
  if (!bWanted && m_penTarget == nullptr) Destroy();
}

void CItem::SetRespawnDelay(FLOAT fDefault) {
  m_fRespawnDelay = m_fCustomRespawnTime > 0.0f ? m_fCustomRespawnTime : fDefault;
}

BOOL CItem::IsPickedBy(CEntity *pen) const {
  const ULONG ulBit = PickedByBit(pen);
  return ulBit == 0 || ((ULONG)m_ulPickedByMask & ulBit) != 0;
}

BOOL CItem::MarkPickedBy(CEntity *pen) {
  if (pen == nullptr || !pen->IsOfClass(vl::names::Player)) return FALSE;
  const ULONG ulBit = PickedByBit(pen);
  if (ulBit == 0) return TRUE;
  // Read before the bit is set, so the result is FALSE the first time a player is marked and TRUE
  // after that.
  const BOOL bHad = ((ULONG)m_ulPickedByMask & ulBit) != 0;
  m_ulPickedByMask = (INDEX)((ULONG)m_ulPickedByMask | ulBit);
  return bHad;
}

CPlayer *CItem::PlayerOf(CEntity *pen) { return vl::OfClass<CPlayer>(pen); }

BOOL CItem::ShowItemParticles() {
  return ((ULONG)m_ulPickedByMask & _ulViewingPlayerMask) == 0 || plr_bRenderPickedParticles;
}

BOOL CItem::ItemParticlesShown() {
  return GetRenderType() == RT_MODEL && SP_INDEX(SP_GAME_MODE) < 1 && ShowItemParticles();
}

void CItem::PickUpBy(CEntity *penPasser, const CEntityEvent &eeItem, const PickUp &pu) {
  // A single-use or respawning item does not stay, whatever the session says. PickUpBy therefore
  // leaves no mark on a respawning item, and Reappear has none of its making to clear.
  const BOOL bStaysHere = pu.pu_bStays && !m_bPickupOnce && !m_bRespawn;
  // The order matters: ReceiveItem may already give the player the item, so one marked earlier has
  // to be stopped before the offer. penPasser must not be null, as ReceiveItem is called on it.
  if ((bStaysHere && IsPickedBy(penPasser)) || !penPasser->ReceiveItem(eeItem)) {
    vl::Done(*this);
    return;
  }
  if (bStaysHere) MarkPickedBy(penPasser);
  if (pu.pu_strFeedback != nullptr && _pNetwork->IsPlayerLocal(penPasser)) IFeel_PlayEffect(pu.pu_strFeedback);
  m_soPickUp.Set3DParameters(50.0f, 1.0f, pu.pu_fVolume, 1.0f);
  // A kind outside its table has no sound to play.
  if (pu.pu_idSound != 0) PlaySound(m_soPickUp, pu.pu_idSound, SOF_3D);
  // The item may wait for the length of another sound than the one played. With neither id set the
  // length is 0, and WaitForPasses adds just its 0.5 s margin.
  const SLONG idLength = pu.pu_idSoundLength != 0 ? pu.pu_idSoundLength : pu.pu_idSound;
  m_fPickSoundLength = idLength != 0 ? GetSoundLength(idLength) : 0.0f;
  if (pu.pu_strTakenLine != nullptr) CPrintF("%s", pu.pu_strTakenLine);
  // With pu_bHidesAnyway an item that would stay leaves through ItemReceived instead; as it does
  // not respawn, it ends in EEnd and is removed.
  if (bStaysHere && !pu.pu_bHidesAnyway) {
    vl::Done(*this);
    return;
  }
  Jump(stItemReceived, TRUE, EVoid());
}

BOOL CItem::ItemCollected(const CEntityEvent &__eeInput) { return vl::Done(*this); }

BOOL CItem::ItemLoop(const CEntityEvent &__eeInput) {
  if (m_fCustomRespawnTime < 0.0f) m_fCustomRespawnTime = 0.0f;
  return vl::WaitFor(*this, 0.1f, stWaitToSettle);
}

BOOL CItem::WaitToSettle(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stTakePart); }

BOOL CItem::TakePart(const CEntityEvent &__eeInput) {
  SetPredictable(TRUE);
  AdjustDifficulty();
  // The session may not want the item at all.
  if (IsDeleted()) return TRUE;
  return vl::WaitForEvents(*this, stWaitForPasses);
}

// The pick-up of a kind returns here; EEnd lets the last pick-up sound play out before the item goes.
BOOL CItem::WaitForPasses(const CEntityEvent &__eeInput) {
  // Entry and the return from ItemCollected are taken without leaving this state, so the item goes
  // on waiting for the next player.
  if (vl::IsStepEntry(__eeInput) || __eeInput.Is<EReturn>()) return TRUE;
  if (__eeInput.Is<EPass>()) {
    CEntity *penOther = __eeInput.As<EPass>().penOther.ep_pen;
    if (penOther == nullptr || penOther->IsDeleted() || !penOther->IsOfClass(vl::names::Player)) return FALSE;
    // Without a way to come back, the first player to come by fires the target, taken or not.
    if (!m_bPickupOnce && !m_bRespawn) {
      SendToTarget(m_penTarget, EET_TRIGGER, penOther);
      // Clearing the target makes it fire once, even when this player is refused and more come by.
      // ItemReceived sends its trigger under the opposite condition, so one pick-up does not fire
      // the target twice.
      m_penTarget = nullptr;
    }
    Call(stItemCollected, TRUE, __eeInput);
    return TRUE;
  }
  if (!__eeInput.Is<EEnd>()) return FALSE;
  // A sound of 1.2 s gives a wait of 1.7 s. m_soPickUp is part of the item, so it has to outlast
  // the sound.
  return vl::WaitFor(*this, m_fPickSoundLength + 0.5f, stWaitForPickSound);
}

BOOL CItem::WaitForPickSound(const CEntityEvent &__eeInput) { return vl::OnTimer(*this, __eeInput, stRemoveItem); }

BOOL CItem::RemoveItem(const CEntityEvent &__eeInput) {
  Destroy();
  return vl::Done(*this, EVoid());
}

BOOL CItem::ItemReceived(const CEntityEvent &__eeInput) {
  SwitchToEditorModel();
  // PickUpBy jumps here with an empty event, so the passer is not known and the trigger carries
  // null. The target is kept, so a respawning item fires it at each pick-up.
  if (m_bPickupOnce || m_bRespawn) SendToTarget(m_penTarget, EET_TRIGGER, nullptr);
  // m_bRespawn decides even when m_bPickupOnce is set too: such an item comes back.
  if (!m_bRespawn) return vl::Done(*this, EEnd());
  return vl::WaitFor(*this, m_fRespawnDelay, stWaitForRespawn);
}

// Hidden, the item takes every event: a trigger brings it back at once.
BOOL CItem::WaitForRespawn(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ETrigger>()) {
    // The respawn timer is still running and has to be stopped, or it could fire after the item is
    // back.
    UnsetTimer();
    return vl::GoOn(*this, stReappear);
  }
  // The result is dropped and TRUE returned, so a player who walks through the hidden item does
  // not start another pick-up.
  vl::OnTimer(*this, __eeInput, stReappear);
  return TRUE;
}

BOOL CItem::Reappear(const CEntityEvent &__eeInput) {
  SwitchToModel();
  return vl::Done(*this);
}
