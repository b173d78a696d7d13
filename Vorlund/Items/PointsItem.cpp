/*
 * Sets up, counts and hands over items that raise a player's points, working from the row
 * PointsKindOf finds for a type. SetUpPointsItem has to run first: the amount, the over-top flag
 * and the sound that the count and the pick-up use are the ones it stored.
 */
#include <Vorlund/Items/PointsItem.h>
#include <Vorlund/Player/Player.h>
#include <cmath>

const PointsItemKind *PointsKindOf(const PointsItemTwin &pit, INDEX iType) {
  return iType >= 0 && (size_t)iType < pit.pit_apikKinds.size() ? &pit.pit_apikKinds[(size_t)iType] : nullptr;
}

void SetUpPointsItem(CItem &it, const PointsItemKind &pik, SLONG idFlareModel, SLONG idFlareTexture, BOOL &bOverTop,
                     INDEX &iSoundComponent) {
  it.ForceCollisionBoxIndexChange(pik.pik_iCollisionBox);
  it.m_fAmount = pik.pik_fAmount;
  bOverTop = pik.pik_bOverTop;
  it.SetRespawnDelay(pik.pik_fRespawnDelay);
  // Reads the amount and the delay back from the item, so both must be set before this line.
  it.m_strDescription = CTString::Format(pik.pik_strDescription, (double)it.m_fAmount, (double)it.m_fRespawnDelay);
  it.ShowLook(pik.pik_il, idFlareModel, idFlareTexture);
  iSoundComponent = pik.pik_idSound;
}

BOOL FillPointsStatistics(CEntityStatistics *pes, const PointsItemTwin &pit, INDEX iType, const CItem &it) {
  pes->es_strName = pit.pit_strStatistics;
  if (const PointsItemKind *ppik = PointsKindOf(pit, iType)) pes->es_strName += ppik->pik_strStatistics;
  pes->es_ctCount = 1;
  pes->es_ctAmmount = it.AmountGiven();
  pes->es_fValue = it.m_fAmount * pit.pit_fValueFactor;
  pes->es_iScore = 0;
  return TRUE;
}

void PickUpPoints(CItem &it, CEntity *penPasser, const CEntityEvent &eeItem, BOOL bOverTop, const PointsItemTwin &pit,
                  INDEX iType, INDEX iSoundComponent) {
  const CPlayer *ppl = CItem::PlayerOf(penPasser);
  // With a maximum of 100 and a top of 200, say, a value of 150 refuses a plain item but still
  // takes an over-top one.
  if (ppl != nullptr && PointsItemRefused(pit.pit_pfnValue(*ppl), bOverTop, pit.pit_pfnMaximum(), pit.pit_pfnTop())) {
    it.Return(EReturn());
    return;
  }
  const PointsItemKind *ppik = PointsKindOf(pit, iType);
  it.PickUpBy(penPasser, eeItem,
              {.pu_bStays = SP_BOOL(SP_HEALTH_ARMOR_STAYS),
               .pu_strFeedback = ppik != nullptr ? ppik->pik_strFeedback : nullptr,
               .pu_idSound = iSoundComponent});
}
