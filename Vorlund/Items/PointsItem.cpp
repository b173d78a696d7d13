#include <Vorlund/Items/PointsItem.h>
#include <Vorlund/Common/SessionProperties.h>
#include <cmath>

static_assert(SP_HEALTH_ARMOR_STAYS == 0x4C);

void SetUpPointsItem(CItem &it, const PointsItemKind &pik, SLONG idFlareModel, SLONG idFlareTexture, BOOL &bOverTop,
                     INDEX &iSoundComponent) {
  it.ForceCollisionBoxIndexChange(pik.pik_iCollisionBox);
  it.m_fAmount = pik.pik_fAmount;
  bOverTop = pik.pik_bOverTop;
  it.SetRespawnDelay(pik.pik_fRespawnDelay);
  it.m_strDescription = CTString::Format(pik.pik_strDescription, (double)it.m_fAmount, (double)it.m_fRespawnDelay);
  it.ShowLook(pik.pik_il, idFlareModel, idFlareTexture);
  iSoundComponent = pik.pik_idSound;
}

BOOL FillPointsStatistics(CEntityStatistics *pes, const char *strKind, const PointsItemKind *ppik, const CItem &it,
                          FLOAT fValueFactor) {
  pes->es_strName = strKind;
  if (ppik != nullptr) pes->es_strName += ppik->pik_strStatistics;
  pes->es_ctCount = 1;
  pes->es_ctAmmount = it.AmountGiven();
  pes->es_fValue = it.m_fAmount * fValueFactor;
  pes->es_iScore = 0;
  return TRUE;
}

void PickUpPoints(CItem &it, CEntity *penPasser, const CEntityEvent &eeItem, BOOL bRefused, const PointsItemKind *ppik,
                  INDEX iSoundComponent) {
  if (bRefused) {
    it.Return(EReturn());
    return;
  }
  it.PickUpBy(penPasser, eeItem,
              {SP_BOOL(SP_HEALTH_ARMOR_STAYS), FALSE, ppik != nullptr ? ppik->pik_strFeedback : nullptr, iSoundComponent,
               0, 1.0f, nullptr});
}
