// vorlund dump: what a saved world holds, as text or as JSON for tools: the world, its session, then
// each entity with its placement, state stack, timer and every property with its value.
#include "Host.h"
#include "Session.h"
#include "Text.h"
#include <Engine/Engine.h>
#include <cstdio>
#include <functional>

namespace {

struct DumpOptions {
  std::string do_strFile;
  bool do_bJson = false;
  std::string do_strData = DefaultDataRoot();
};

DumpOptions ParseDumpOptions(const std::vector<std::string> &astrGiven) {
  const std::vector<std::string> astrArgs = SplitOptionValues(astrGiven, {"--json"});
  DumpOptions dopt;
  for (size_t i = 0; i < astrArgs.size(); i++) {
    const std::string &str = astrArgs[i];
    if (str == "--json") {
      dopt.do_bJson = true;
    } else if (str == "--data") {
      if (i + 1 >= astrArgs.size() || astrArgs[i + 1].empty()) throw UsageError{"--data needs a folder"};
      dopt.do_strData = astrArgs[++i];
    } else if (str.size() > 1 && str[0] == '-') {
      throw UsageError{"unknown option '" + str + "'"};
    } else if (!dopt.do_strFile.empty()) {
      throw UsageError{"only one save can be given ('" + dopt.do_strFile + "', '" + str + "')"};
    } else {
      dopt.do_strFile = str;
    }
  }
  if (dopt.do_strFile.empty()) throw UsageError{"dump needs a FILE saved with run --save"};
  return dopt;
}

// A property by its editor name, a hidden one by its member's name.
std::string PropertyLabel(const CEntityProperty &ep) {
  return ep.ep_strName[0] != 0 ? LevelText(ep.ep_strName) : std::string(ep.ep_strMember);
}

const char *StateName(const CStateStackEntry &sse) {
  const CEventHandlerEntry *pehe = sse.sse_pdecOwner->HandlerEntryForState(sse.sse_slState);
  return pehe != nullptr && pehe->ehe_strName != nullptr ? pehe->ehe_strName : "";
}

// The properties of the class chain, base class first, as saves hold them; fn(declaring class, row).
template <class F> void ForEachProperty(CEntity &en, F fn) {
  const auto &apdec = en.en_pcrClass->cr_apdecChain;
  const auto &apcr = en.en_pcrClass->cr_apcrChain;
  for (size_t c = apdec.size(); c-- > 0;) {
    for (INDEX i = 0; i < apdec[c]->dec_ctProperties; i++) fn(apcr[c]->cr_strExportName.c_str(), apdec[c]->dec_aepProperties[i]);
  }
}

// A value as the text dump writes it.
std::string TextOf(const std::function<void(CValueWriter &)> &fnWrite) {
  CDumpWriter dw(false);
  fnWrite(dw);
  return dw.dw_str;
}

void PrintText(CWorld &wo, const std::string &strFile) {
  printf("save %s: level %s (%s), tick %d, game time %.2f s, %d entities\n", LevelText(strFile.c_str()).c_str(),
         LevelText(wo.GetFileName().c_str()).c_str(), LevelText(wo.GetName().c_str()).c_str(), (int)_pTimer->tm_iTick,
         (double)_pTimer->CurrentTick(), (int)wo.EntityCount());
  printf("session\n%s", SessionText().c_str());
  wo.ForEachEntity([&](CEntity *pen) {
    printf("entity %u %s\n", (unsigned)pen->en_ulID, pen->GetClassName());
    printf("  placement %s\n", TextOf([&](CValueWriter &vw) { WritePlacement(vw, pen->GetPlacement()); }).c_str());
    if (auto *pren = dynamic_cast<CRationalEntity *>(pen)) {
      for (const CStateStackEntry &sse : pren->en_stslStateStack) {
        printf("  state %s %s (%s)\n", Hex((ULONG)sse.sse_slState).c_str(), StateName(sse),
               _pClassLibrary->RuntimeOf(const_cast<CDLLEntityClass *>(sse.sse_pdecOwner))->cr_strExportName.c_str());
      }
      printf("  timer %s\n", pren->IsTimerSet() ? TextOf([&](CValueWriter &vw) { vw.Number(pren->en_timeTimer); }).c_str()
                                                : "none");
    }
    if (auto *plen = dynamic_cast<CLiveEntity *>(pen)) {
      printf("  health %s\n", TextOf([&](CValueWriter &vw) { vw.Number(plen->GetHealth()); }).c_str());
    }
    if (auto *ppl = dynamic_cast<CPlayerEntity *>(pen)) printf("  player %s\n", LevelText(ppl->GetPlayerName().c_str()).c_str());
    ForEachProperty(*pen, [&](const char *, const CEntityProperty &ep) {
      printf("  %s = %s\n", PropertyLabel(ep).c_str(),
             TextOf([&](CValueWriter &vw) { if (!WritePropertyValue(vw, *pen, ep)) vw.Null(); }).c_str());
    });
  });
}

void PrintJson(CWorld &wo, const std::string &strFile) {
  CDumpWriter dw(true);
  dw.BeginRecord();
  dw.Key("file");
  dw.Text(strFile.c_str());
  dw.Key("level");
  dw.Text(wo.GetFileName().c_str());
  dw.Key("title");
  dw.Text(wo.GetName().c_str());
  dw.Key("tick");
  dw.Whole(_pTimer->tm_iTick);
  dw.Key("session");
  WriteSession(dw);
  dw.Key("entities");
  dw.BeginList();
  wo.ForEachEntity([&](CEntity *pen) {
    dw.BreakLine("  ");
    dw.BeginRecord();
    dw.Key("id");
    dw.Whole(pen->en_ulID);
    dw.Key("class");
    dw.Text(pen->GetClassName());
    dw.Key("placement");
    WritePlacement(dw, pen->GetPlacement());
    auto *pren = dynamic_cast<CRationalEntity *>(pen);
    dw.Key("states");
    dw.BeginList();
    if (pren != nullptr) {
      for (const CStateStackEntry &sse : pren->en_stslStateStack) {
        dw.BeginRecord();
        dw.Key("id");
        dw.Whole(sse.sse_slState);
        dw.Key("name");
        dw.Text(StateName(sse));
        dw.Key("class");
        dw.Text(_pClassLibrary->RuntimeOf(const_cast<CDLLEntityClass *>(sse.sse_pdecOwner))->cr_strExportName.c_str());
        dw.EndRecord();
      }
    }
    dw.EndList();
    dw.Key("timer");
    if (pren != nullptr && pren->IsTimerSet()) dw.Number(pren->en_timeTimer);
    else dw.Null();
    // What the entity is now besides its properties: its health, and a player's name.
    auto *plen = dynamic_cast<CLiveEntity *>(pen);
    dw.Key("health");
    if (plen != nullptr) dw.Number(plen->GetHealth());
    else dw.Null();
    auto *ppl = dynamic_cast<CPlayerEntity *>(pen);
    dw.Key("player");
    if (ppl != nullptr) dw.Text(ppl->GetPlayerName().c_str());
    else dw.Null();
    dw.Key("properties");
    dw.BeginList();
    ForEachProperty(*pen, [&](const char *strClass, const CEntityProperty &ep) {
      dw.BreakLine("    ");
      dw.BeginRecord();
      dw.Key("class");
      dw.Text(strClass);
      dw.Key("id");
      dw.Whole(ep.ep_ulID);
      dw.Key("kind");
      dw.Text(KindName(ep.ep_eptType));
      dw.Key("name");
      dw.Text(ep.ep_strName);
      dw.Key("member");
      dw.Text(ep.ep_strMember);
      dw.Key("value");
      if (!WritePropertyValue(dw, *pen, ep)) dw.Null();
      dw.EndRecord();
    });
    dw.EndList();
    dw.EndRecord();
  });
  dw.EndList();
  dw.EndRecord();
  printf("%s\n", dw.dw_str.c_str());
}

}  // namespace

int DumpCommand(const std::vector<std::string> &astrArgs) {
  const DumpOptions dopt = ParseDumpOptions(astrArgs);
  if (!StartEngine({dopt.do_strData})) return HOST_ERROR;
  // Whatever the loaded classes say goes to the error stream, so the dump stays one document.
  _pRecorder->rec_pWarningSink = [](const CTString &str) { PrintWarning(stderr, str); };
  const int iResult = ReportingErrors([&] {
    CWorld wo;
    LoadWorld_t(wo, dopt.do_strFile);
    if (dopt.do_bJson) PrintJson(wo, dopt.do_strFile);
    else PrintText(wo, dopt.do_strFile);
  });
  _pClassLibrary->ReleaseClasses();
  _pRecorder->rec_pWarningSink = nullptr;
  return iResult;
}
