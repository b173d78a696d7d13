// vorlund dump: what a saved world holds, as text or as JSON for tools: the world, its session, then
// each entity with its placement, state stack, timer and every property with its value.
#include "Host.h"
#include "Session.h"
#include "Text.h"
#include <Engine/Engine.h>
#include <cstdio>
#include <functional>

namespace {

// Loads a saved world and prints its contents to standard output. DumpCommand parses the
// arguments, starts the engine, loads the save into a CWorld and hands it to PrintText or
// PrintJson. Both walk the entities in the same way and describe each value by a small function
// that takes a CValueWriter, so the choice of writer decides between text and JSON. The current
// tick is read from the global timer, not from the world, so printing has to follow the load.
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
      // An empty folder is refused like a missing one. The increment below steps over the value,
      // so it is not then taken for the save file; when the option is repeated, the last folder
      // counts.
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
  // This also catches an empty argument, which the loop stores as a file name without effect.
  if (dopt.do_strFile.empty()) throw UsageError{"dump needs a FILE saved with run --save"};
  return dopt;
}

// A property by its editor name, a hidden one by its member's name.
std::string PropertyLabel(const CEntityProperty &ep) {
  return ep.ep_strName[0] != 0 ? LevelText(ep.ep_strName) : std::string(ep.ep_strMember);
}

// Looks the state up in the class that owns it, as recorded in the stack entry, which need not be
// the entity's own class. Gives an empty string, never null, when there is no handler or it has no
// name, so callers can print it directly.
const char *StateName(const CStateStackEntry &sse) {
  const CEventHandlerEntry *pehe = sse.sse_pdecOwner->HandlerEntryForState(sse.sse_slState);
  return pehe != nullptr && pehe->ehe_strName != nullptr ? pehe->ehe_strName : "";
}

// The properties of the class chain, base class first, as saves hold them; fn(declaring class, row).
template <class F> void ForEachProperty(CEntity &en, F fn) {
  // The two arrays share their indexes: a record in the first has its runtime in the second. They
  // start with the most derived class, which is why the loop counts down.
  const auto &apdec = en.en_pcrClass->cr_apdecChain;
  const auto &apcr = en.en_pcrClass->cr_apcrChain;
  for (size_t c = apdec.size(); c-- > 0;) {
    for (INDEX i = 0; i < apdec[c]->dec_ctProperties; i++) fn(apcr[c]->cr_strExportName.c_str(), apdec[c]->dec_aepProperties[i]);
  }
}

// A value as the text dump writes it.
std::string TextOf(const std::function<void(CValueWriter &)> &fnWrite) {
  // Callers pass the result's c_str() straight to printf; the temporary string lasts until that
  // whole statement ends, so the pointer must not be kept beyond it.
  CDumpWriter dw;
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
    // Entities of other kinds have no state stack or timer, so these lines are missing for them,
    // whereas a rational entity with no timer set prints "none".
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
      // A value that cannot be written shows as null, so each property keeps its line.
      printf("  %s = %s\n", PropertyLabel(ep).c_str(),
             TextOf([&](CValueWriter &vw) { if (!WritePropertyValue(vw, *pen, ep)) vw.Null(); }).c_str());
    });
  });
}

void PrintJson(CWorld &wo, const std::string &strFile) {
  auto json = [](const std::function<void(CValueWriter &)> &fnWrite) {
    CJsonWriter jw;
    fnWrite(jw);
    return std::move(jw.jw_j);
  };
  // Everything is gathered into one value and printed at the end, so an error thrown on the way
  // leaves no half-written document. PrintText prints as it goes.
  JsonValue jEntities = JsonValue::array();
  wo.ForEachEntity([&](CEntity *pen) {
    auto *pren = dynamic_cast<CRationalEntity *>(pen);
    JsonValue jStates = JsonValue::array();
    if (pren != nullptr) {
      for (const CStateStackEntry &sse : pren->en_stslStateStack) {
        jStates.push_back({{"id", sse.sse_slState}, {"name", ValidUtf8(StateName(sse))},
                           {"class", _pClassLibrary->RuntimeOf(const_cast<CDLLEntityClass *>(sse.sse_pdecOwner))->cr_strExportName}});
      }
    }
    JsonValue jProperties = JsonValue::array();
    ForEachProperty(*pen, [&](const char *strClass, const CEntityProperty &ep) {
      jProperties.push_back({{"class", strClass}, {"id", ep.ep_ulID}, {"kind", KindName(ep.ep_eptType)},
                             {"name", ValidUtf8(ep.ep_strName)}, {"member", ep.ep_strMember},
                             {"value", json([&](CValueWriter &vw) { if (!WritePropertyValue(vw, *pen, ep)) vw.Null(); })}});
    });
    // What the entity is now besides its properties: its health, and a player's name.
    auto *plen = dynamic_cast<CLiveEntity *>(pen);
    auto *ppl = dynamic_cast<CPlayerEntity *>(pen);
    // Each entity gets the same keys: "timer", "health" and "player" are null where they do not
    // apply, and "states" is an empty array, so tools need not test for missing keys.
    jEntities.push_back(
        {{"id", pen->en_ulID},
         {"class", pen->GetClassName()},
         {"placement", json([&](CValueWriter &vw) { WritePlacement(vw, pen->GetPlacement()); })},
         {"states", std::move(jStates)},
         {"timer", pren != nullptr && pren->IsTimerSet() ? json([&](CValueWriter &vw) { vw.Number(pren->en_timeTimer); }) : nullptr},
         {"health", plen != nullptr ? json([&](CValueWriter &vw) { vw.Number(plen->GetHealth()); }) : nullptr},
         {"player", ppl != nullptr ? JsonValue(ValidUtf8(ppl->GetPlayerName().c_str())) : nullptr},
         {"properties", std::move(jProperties)}});
  });
  const JsonValue j = {{"file", ValidUtf8(strFile)},
                       {"level", ValidUtf8(wo.GetFileName().c_str())},
                       {"title", ValidUtf8(wo.GetName().c_str())},
                       {"tick", _pTimer->tm_iTick},
                       {"session", json([](CValueWriter &vw) { WriteSession(vw); })},
                       {"entities", std::move(jEntities)}};
  printf("%s\n", JsonText(j).c_str());
}

}  // namespace

int DumpCommand(const std::vector<std::string> &astrArgs) {
  // Parsing comes first, so a usage error is thrown before the engine is started.
  const DumpOptions dopt = ParseDumpOptions(astrArgs);
  if (!StartEngine({dopt.do_strData})) return HOST_ERROR;
  // Whatever the loaded classes say goes to the error stream, so the dump stays one document.
  _pRecorder->rec_pWarningSink = [](const CRecordedWarning &rw) { PrintWarning(stderr, rw); };
  const int iResult = ReportingErrors([&] {
    // The world is local to the lambda so that it and its entities are destroyed before the
    // classes they are made of are released.
    CWorld wo;
    LoadWorld_t(wo, dopt.do_strFile);
    if (dopt.do_bJson) PrintJson(wo, dopt.do_strFile);
    else PrintText(wo, dopt.do_strFile);
  });
  _pClassLibrary->ReleaseClasses();
  // Cleared after the release, so that warnings raised while classes are let go still reach the
  // error stream.
  _pRecorder->rec_pWarningSink = nullptr;
  return iResult;
}
