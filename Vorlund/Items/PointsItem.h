#pragma once
// Health and armour items are twins: a row per size of the same shape, the same set-up and the same
// pick-up, written once here over the class; only the value they raise, their texts and their particles
// differ, and what of that is not a row is the class's twin below.
#include <Vorlund/Common/SessionProperties.h>
#include <Vorlund/Items/Item.h>
#include <span>

struct PointsItemKind {
  FLOAT pik_fAmount = 0;
  BOOL pik_bOverTop = FALSE;            // may raise the value past the maximum, up to the top
  FLOAT pik_fRespawnDelay = 0;          // unless "Respawn Time" gives one
  const char *pik_strDescription = "";  // filled with the amount and the respawn delay
  INDEX pik_iCollisionBox = 0;          // of the holder
  ItemLook pik_il = {};
  SLONG pik_idSound = 0;
  const char *pik_strFeedback = nullptr;
  FLOAT pik_fParticleSize = 0;
  FLOAT pik_fParticleHeight = 0;
  INDEX pik_ctParticles = 0;
  const char *pik_strStatistics = "";   // behind the kind's name in the world statistics
};

// What a twin class is besides its rows.
struct PointsItemTwin {
  std::span<const PointsItemKind> pit_apikKinds;  // by the class's type
  SLONG pit_idFlareModel = 0;
  SLONG pit_idFlareTexture = 0;
  const char *pit_strStatistics = "";   // the kind's name in the world statistics
  FLOAT pit_fValueFactor = 1;           // what one point of it is worth there
  SessionOffset pit_spAllowed;          // the session's flag that wants items of the kind
  // The player's value the item raises, the maximum it raises it to, and the top of an over-top item.
  FLOAT (*pit_pfnValue)(const CPlayer &pl) = nullptr;
  FLOAT (*pit_pfnMaximum)() = nullptr;
  FLOAT (*pit_pfnTop)() = nullptr;
};

// The row of a type; none outside the table.
VL_API const PointsItemKind *PointsKindOf(const PointsItemTwin &pit, INDEX iType);
// The holder's box, the amount, the respawn delay, the description, the look and the sound of a row.
VL_API void SetUpPointsItem(CItem &it, const PointsItemKind &pik, SLONG idFlareModel, SLONG idFlareTexture,
                            BOOL &bOverTop, INDEX &iSoundComponent);
// Whether a player whose value stands at fValue gets nothing from the item: it is at or above the
// player's maximum, or its top for an item that goes over the maximum.
inline BOOL PointsItemRefused(FLOAT fValue, BOOL bOverTop, FLOAT fMaximum, FLOAT fTop) {
  return fValue >= (bOverTop ? fTop : fMaximum);
}
// The twins' pick-up of the event the kind built: nothing for a player already at its top, else offered
// with the session's flag for health and armour staying.
VL_API void PickUpPoints(CItem &it, CEntity *penPasser, const CEntityEvent &eeItem, BOOL bOverTop,
                         const PointsItemTwin &pit, INDEX iType, INDEX iSoundComponent);
// One item of the twin's name and the type's row, worth its amount times the twin's factor.
VL_API BOOL FillPointsStatistics(CEntityStatistics *pes, const PointsItemTwin &pit, INDEX iType, const CItem &it);

// What a twin class declares alike: its type of the enumeration EType, its over-top flag and its sound, the
// overrides its glue below serves, its record and the event its pick-up hands the player, and its
// states, whose steps are those below.
#define VL_POINTS_ITEM_MEMBERS(EType, EPoints)                     \
  EType m_eType;                                                   \
  BOOL m_bOverTop;                                                 \
  INDEX m_iSoundComponent;                                         \
                                                                   \
  void Precache() override;                                        \
  void RenderParticles() override;                                 \
  BOOL FillEntityStatistics(CEntityStatistics *pes) override;      \
  void AdjustDifficulty() override;                                \
  void SetupItemModel();                                           \
  static const PointsItemTwin &Twin();                             \
  using PointsEvent = EPoints;                                     \
                                                                   \
  VL_SHARED_MAIN();                                                \
  VL_SHARED_STATE(ItemCollected, 1)

// The glue of a twin class C: its type m_eType, its over-top flag m_bOverTop and its sound
// m_iSoundComponent, its SetupItemModel and its ItemLoop; for the steps Main and ItemCollected, which
// its state table names (VL_STATES_SHARING), also its twin's record Twin() and the event PointsEvent
// that its pick-up hands the player.
namespace vl::points {

template <class C> void Precache(C &it, const PointsItemTwin &pit) {
  if (const PointsItemKind *ppik = PointsKindOf(pit, it.m_eType)) it.PrecacheSound(ppik->pik_idSound);
}
template <class C> BOOL FillStatistics(CEntityStatistics *pes, const C &it, const PointsItemTwin &pit) {
  return FillPointsStatistics(pes, pit, it.m_eType, it);
}
template <class C> void AdjustDifficulty(C &it, const PointsItemTwin &pit) { it.GoUnlessNeeded(SP_BOOL(pit.pit_spAllowed)); }
// The holder's idle animation, then the row of the type.
template <class C> void SetUpModel(C &it, const PointsItemTwin &pit) {
  it.StartModelAnim(1, CItem::AOF_IDLE);
  const PointsItemKind *ppik = PointsKindOf(pit, it.m_eType);
  if (ppik != nullptr) SetUpPointsItem(it, *ppik, pit.pit_idFlareModel, pit.pit_idFlareTexture, it.m_bOverTop, it.m_iSoundComponent);
}
template <class C> BOOL Main(C &it, const CEntityEvent &__eeInput) {
  it.Initialize();
  it.SetupItemModel();
  it.Jump(C::stItemLoop, TRUE, EVoid());
  return TRUE;
}
// The kind's event carries the amount and the over-top flag.
template <class C> BOOL ItemCollected(C &it, const CEntityEvent &__eeInput) {
  typename C::PointsEvent eItem;
  eItem.fAmount = it.m_fAmount;
  eItem.bOverTop = it.m_bOverTop;
  PickUpPoints(it, __eeInput.As<EPass>().penOther.ep_pen, eItem, it.m_bOverTop, C::Twin(), it.m_eType,
               it.m_iSoundComponent);
  return TRUE;
}

}  // namespace vl::points
