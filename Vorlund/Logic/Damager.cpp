#include <Vorlund/Enemies/Framework/EnemyBase.h>
#include <Vorlund/Enemies/Framework/Watcher.h>
#include <Vorlund/Logic/Damager.h>
#include <Vorlund/Player/Player.h>
#include <algorithm>

namespace {
// A second trigger for the same victim sooner than this deals no second blow. The last blow's time is
// kept as a FLOAT: its rounding must not hold back the blow of the tick that is due.
constexpr TIME tmBetweenBlows = 0.1;
constexpr TIME tmRounding = 0.001;

// A larva boss that is fighting is spared, as a template is: removing it would end its fight half-way.
BOOL IsSpared(CEnemyBase &en) {
  return en.m_bTemplate || (en.IsDerivedFromClass(vl::names::DavidorLarva) && en.m_penEnemy != nullptr);
}
}  // namespace

VL_PROPERTIES(CDamager,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("Damager")),
  VL_PROPERTY(STRING, 2, m_strDescription, "", 0, CTString("")),
  VL_PROPERTY_ENUM(DamageType, 3, m_dmtType, "Type", 'Y', (INDEX)DMT_ABYSS),
  VL_PROPERTY(FLOAT, 4, m_fAmmount, "Ammount", 'A', 1000.0f),
  VL_PROPERTY(ENTITYPTR, 5, m_penToDamage, "Entity to Damage", 'E', nullptr),
  VL_PROPERTY(BOOL, 6, m_bDamageFromTriggerer, "DamageFromTriggerer", 'S', FALSE),
  VL_PROPERTY(ENTITYPTR, 10, m_penLastDamaged, "", 0, nullptr),
  VL_PROPERTY(FLOAT, 11, m_tmLastDamage, "", 0, 0.0f),
  VL_PROPERTY(STRING, 12, m_strKillClass, "Kill all entities of class", 0, CTString("")),
  VL_PROPERTY(STRING, 13, m_strDestroyClass, "Destroy all entities of class", 0, CTString("")))
// It wears the copier's editor model.
VL_COMPONENTS(CDamager,
  VL_COMPONENT(MODEL, CDamager::MODEL_DAMAGER, "EFNMModels\\Editor\\Copier.mdl"),
  VL_COMPONENT(TEXTURE, CDamager::TEXTURE_DAMAGER, "EFNMModels\\Editor\\Copier.tex"))
VL_STATES(CDamager,
  VL_PROCEDURE(Main, 1),
  VL_STEP(WaitForTrigger, 0x00e50000),
  VL_STEP(Triggered, 0x00e50001),
  VL_STEP(WaitLoop, 0x00e50002))
VL_CLASS_RECORD(CDamager, vl::names::Damager, "Thumbnails\\Damager.tbn")

// Players are never removed or killed by class, whatever base of theirs the level names: the session
// would lose them. The list is made before anything happens to them.
void CDamager::Gather(const CTString &strClass, std::vector<CEntity *> &apen) {
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    if (pen->IsDerivedFromClass(strClass.c_str()) && PlayerOf(pen) == nullptr) apen.push_back(pen);
  });
}

// A playing player's weapons and animator last as long as it plays: a world without them cannot go
// on, nor can a save of it be loaded. The destruction leaves them, and says so once.
void CDamager::LeaveCompanions(std::vector<CEntity *> &apen) {
  std::vector<CEntity *> apenCompanions;
  GetWorld()->ForEachEntity([&](CEntity *pen) {
    CPlayer *ppl = vl::DerivedOf<CPlayer>(pen);
    if (ppl == nullptr || !(ppl->m_ulPlayerFlags & PLF_INITIALIZED)) return;
    apenCompanions.push_back(ppl->m_penPlayerWeapons.get());
    apenCompanions.push_back(ppl->m_penPlayerAnimator.get());
  });
  const auto itLeft = std::remove_if(apen.begin(), apen.end(), [&](CEntity *pen) {
    return std::find(apenCompanions.begin(), apenCompanions.end(), pen) != apenCompanions.end();
  });
  if (itLeft == apen.end()) return;
  WarningMessage("%s: the weapons and animators of playing players are not destroyed", m_strName.c_str());
  apen.erase(itLeft, apen.end());
}

void CDamager::DestroyAllOfClass() {
  std::vector<CEntity *> apen;
  Gather(m_strDestroyClass, apen);
  LeaveCompanions(apen);
  for (CEntity *pen : apen) {
    CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen);
    if (penEnemy != nullptr) {
      if (IsSpared(*penEnemy)) continue;
      penEnemy->RemoveFromFuss();
      if (CWatcher *penWatcher = penEnemy->GetWatcher()) {
        penWatcher->SendEvent(EStop());
        penWatcher->SendEvent(EEnd());
      }
    }
    pen->Destroy();
  }
}

// The deaths are sent without an inflictor: every death of the module takes one without.
void CDamager::KillAllOfClass() {
  std::vector<CEntity *> apen;
  Gather(m_strKillClass, apen);
  for (CEntity *pen : apen) {
    if (CEnemyBase *penEnemy = vl::DerivedOf<CEnemyBase>(pen)) {
      if (IsSpared(*penEnemy)) continue;
      // Its death fires no target.
      penEnemy->m_penDeathTarget = nullptr;
    }
    pen->SendEvent(EDeath());
  }
}

void CDamager::DealBlow(CEntity *penCaused) {
  CEntity *penVictim = m_penToDamage != nullptr ? m_penToDamage.get() : penCaused;
  if (penVictim == nullptr) return;
  CEntity *penInflictor = m_bDamageFromTriggerer ? penCaused : this;
  const TIME tmNow = _pTimer->CurrentTick();
  if (penVictim == m_penLastDamaged && tmNow + tmRounding < m_tmLastDamage + tmBetweenBlows) return;
  InflictDirectDamage(penVictim, penInflictor, m_dmtType, m_fAmmount, penVictim->GetPlacement().pl_PositionVector,
                      FLOAT3D(0, 1, 0));
  m_penLastDamaged = penVictim;
  m_tmLastDamage = tmNow;
}

BOOL CDamager::Main(const CEntityEvent &__eeInput) {
  InitAsEditorModel();
  SetPhysicsFlags(0);
  SetCollisionFlags(ECF_IMMATERIAL);
  SetModel(MODEL_DAMAGER);
  SetModelMainTexture(TEXTURE_DAMAGER);
  // A type the engine does not name is shown by its number.
  const char *strType = DamageType_enum.NameForValue(m_dmtType);
  if (strType != nullptr) m_strDescription.PrintF("%s:%g", strType, (double)m_fAmmount);
  else m_strDescription.PrintF("%d:%g", (int)m_dmtType, (double)m_fAmmount);
  return vl::GoOn(*this, stWaitLoop);
}

BOOL CDamager::WaitLoop(const CEntityEvent &__eeInput) { return vl::WaitForEvents(*this, stWaitForTrigger); }

// Everything but a trigger is taken and dropped.
BOOL CDamager::WaitForTrigger(const CEntityEvent &__eeInput) {
  if (!__eeInput.Is<ETrigger>()) return TRUE;
  CEntity *penCaused = __eeInput.As<ETrigger>().penCaused;
  if (m_strDestroyClass != "") DestroyAllOfClass();
  if (m_strKillClass != "") KillAllOfClass();
  DealBlow(penCaused);
  UnsetTimer();
  return vl::GoOn(*this, stTriggered);
}

BOOL CDamager::Triggered(const CEntityEvent &__eeInput) { return vl::GoOn(*this, stWaitLoop); }
