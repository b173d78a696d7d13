#pragma once
// Health and armour items are twins: a row per size of the same shape, the same set-up and the same
// pick-up; only the value they raise, their texts and their particles differ.
#include <Vorlund/Items/Item.h>

struct PointsItemKind {
  FLOAT pik_fAmount;
  BOOL pik_bOverTop;               // may raise the value past the maximum, up to the top
  FLOAT pik_fRespawnDelay;         // unless "Respawn Time" gives one
  const char *pik_strDescription;  // filled with the amount and the respawn delay
  INDEX pik_iCollisionBox;         // of the holder
  ItemLook pik_il;
  SLONG pik_idSound;
  const char *pik_strFeedback;
  FLOAT pik_fParticleSize, pik_fParticleHeight;
  INDEX pik_ctParticles;
  const char *pik_strStatistics;   // behind the kind's name in the world statistics
};

// The row of a type; none outside the table.
template <size_t ct> const PointsItemKind *PointsKindOf(const PointsItemKind (&apik)[ct], INDEX iType) {
  return iType >= 0 && (size_t)iType < ct ? &apik[iType] : nullptr;
}

// The holder's box, the amount, the respawn delay, the description, the look and the sound of a row.
VL_API void SetUpPointsItem(CItem &it, const PointsItemKind &pik, SLONG idFlareModel, SLONG idFlareTexture,
                            BOOL &bOverTop, INDEX &iSoundComponent);
// Whether a player whose value stands at fValue gets nothing from the item: it is at or above the
// player's maximum, or its top for an item that goes over the maximum.
inline BOOL PointsItemRefused(FLOAT fValue, BOOL bOverTop, FLOAT fMaximum, FLOAT fTop) {
  return fValue >= (bOverTop ? fTop : fMaximum);
}
// The twins' pick-up of the event the kind built: nothing for a player the kind refuses (already at its
// top), else offered with the session's flag for health and armour staying.
VL_API void PickUpPoints(CItem &it, CEntity *penPasser, const CEntityEvent &eeItem, BOOL bRefused,
                         const PointsItemKind *ppik, INDEX iSoundComponent);
// One item of the kind's name and row, worth its amount times the factor.
VL_API BOOL FillPointsStatistics(CEntityStatistics *pes, const char *strKind, const PointsItemKind *ppik,
                                 const CItem &it, FLOAT fValueFactor);
