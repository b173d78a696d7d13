// What the printers share, and the run's list of them.
#include "Printers.h"
#include "PrintersAutoActions.h"
#include "PrintersAddOns.h"
#include "PrintersCannons.h"
#include "PrintersHeads.h"
#include "PrintersElementals.h"
#include "PrintersLarva.h"
#include "PrintersPlayer.h"
#include "PrintersRecorder.h"
#include "PrintersSummoner.h"
#include "PrintersWorm.h"
#include "PrintersWorld.h"
#include <cstdio>

// Builds the run's ordered list of printers and the helpers they share for writing numbers,
// players, level titles and entity names. PrinterList owns the printers and gives many of them the
// one EntityNames that the recorder's printer holds. EntityNames looks in the world first, then
// among the names it copied from destroyed entities, so Gone must read the destroyed list before
// Of can name them.
std::string Number(double d) {
  // %g keeps six significant digits: 0.5 gives "0.5", 1234567 gives "1.23457e+06". Its longest
  // results fit well within 32 characters.
  char buf[32];
  snprintf(buf, sizeof(buf), "%g", d);
  return buf;
}

CPlayerEntity *HostPlayer() { return dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(0)); }

CHostLine &PlayerSlot(CHostLine &hl, const std::string &strName) {
  return hl.Field("slot", 0, "player 0 ").Quoted("player", strName);
}
CHostLine &PlayerSlot(CHostLine &hl, INDEX iSlot, const CPlayerEntity *ppl) {
  return hl.Field("slot", iSlot, "player " + std::to_string(iSlot) + " ").Quoted("player", ppl->GetPlayerName().str_String);
}
// Writes slot 0 whatever slot ppl is in, so it suits the host's player only.
CHostLine &PlayerSlot(CHostLine &hl, const CPlayerEntity *ppl) { return PlayerSlot(hl, ppl->GetPlayerName().str_String); }

CHostLine &TitleAndCount(CHostLine &hl, CWorld &wo) {
  return hl.Text(" (").Quoted("title", wo.GetName().str_String)
      .Field("alive", wo.EntityCount(), "): " + std::to_string(wo.EntityCount()) + " entities alive");
}

// Resumes at en_iGone, so repeated calls with a growing list copy each entry once: after 3 of 5
// are taken, the next call reads entries 3 and 4. A later entry with the same ID replaces the
// earlier one.
void EntityNames::Gone(const std::vector<CRecordedEntity> &aeDestroyed) {
  for (; en_iGone < aeDestroyed.size(); en_iGone++) {
    const CRecordedEntity &re = aeDestroyed[en_iGone];
    en_mapGone[re.slID] = {re.strClass.str_String, re.strName.str_String};
  }
}

// The index must return to 0 along with the emptying of the recorder's list, or Gone would skip
// the first entries of the next one.
void EntityNames::ForgetGone() {
  en_mapGone.clear();
  en_iGone = 0;
}

EntityRef EntityNames::Of(SLONG slID) const {
  EntityRef er;
  er.er_slID = slID;
  // A negative ID means no entity; the result carries the ID alone.
  if (slID < 0) return er;
  if (const CEntity *pen = en_wo.EntityFromID((ULONG)slID)) {
    er.er_strClass = pen->GetClassName();
    // A player goes by its player's name; another entity by its "Name", where its class has one.
    const auto *ppl = dynamic_cast<const CPlayerEntity *>(pen);
    er.er_strName = ppl != nullptr ? ppl->GetPlayerName().str_String : pen->GetName().str_String;
    return er;
  }
  // An ID found in neither place still returns, with class and name left as EntityRef sets them.
  auto it = en_mapGone.find(slID);
  if (it != en_mapGone.end()) {
    er.er_strClass = it->second.first;
    er.er_strName = it->second.second;
  }
  return er;
}

PrinterList::PrinterList(CWorld &wo, bool bEvents, PIX pixScreenWidth, PIX pixScreenHeight, FrameWriter *pfw) {
  auto prp = std::make_unique<RecorderPrinter>(wo, bEvents);
  const EntityNames &en = prp->Names();
  auto pscp = std::make_unique<ScreenPrinter>(en, pixScreenWidth, pixScreenHeight, pfw);
  // Taken before the moves below empty the unique_ptrs; the printers themselves stay where they
  // are, so both pointers last as long as the list.
  pl_prp = prp.get();
  pl_pscp = pscp.get();
  pl_apPrinters.push_back(std::move(prp));
  pl_apPrinters.push_back(MakeSetPiecePrinter(wo, en));
  pl_apPrinters.push_back(MakeAutoActionPrinter(wo, en, *pl_prp));
  pl_apPrinters.push_back(MakeShellVariablePrinter());
  pl_apPrinters.push_back(std::make_unique<HudPrinter>(en));
  // Built early but added here, since the place in the vector sets the order of the lines.
  pl_apPrinters.push_back(std::move(pscp));
  pl_apPrinters.push_back(MakeEnemyPrinter(wo, en));
  pl_apPrinters.push_back(MakeRoutePrinter(wo, en));
  pl_apPrinters.push_back(MakeLevelChangePrinter(wo));
  pl_apPrinters.push_back(MakeSpeedPrinter());
  pl_apPrinters.push_back(MakeEffectPrinter(wo, en, *pl_prp));
  pl_apPrinters.push_back(MakeElementalPrinter(wo, en, *pl_prp));
  pl_apPrinters.push_back(MakeCannonPrinter(wo, en));
  pl_apPrinters.push_back(MakeHeadPrinter(wo, en));
  pl_apPrinters.push_back(MakeAddOnPrinter(wo, en));
  for (std::unique_ptr<Printer> &p : MakeLarvaPrinters(wo, en, *pl_prp)) pl_apPrinters.push_back(std::move(p));
  pl_apPrinters.push_back(MakeSummonerPrinter(wo, en));
  pl_apPrinters.push_back(MakeWormPrinter(wo, en));
}

PrinterList::~PrinterList() = default;

const EntityNames &PrinterList::Names() const { return pl_prp->Names(); }
SQUAD PrinterList::Frames() const { return pl_pscp->Frames(); }
