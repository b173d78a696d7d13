// vorlund run: plays a level (or a saved world) tick by tick and prints what the recorder saw; a player
// of the host's may take part, driven by an input script.
#include "Frames.h"
#include "Host.h"
#include "HostPlayer.h"
#include "Input.h"
#include "Printers.h"
#include "PrintersRecorder.h"
#include "RunOptions.h"
#include "SaveFile.h"
#include "Session.h"
#include "Text.h"
#include <Engine/Engine.h>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

// The input script as the run plays it: before each tick its lines of that tick, in file order, then
// the host player's packet. A failing shell command is told with its tick, and with its script line
// when the script gave it; ctShellFailures counts them.
class ScriptPlayer {
public:
  // A shell command may reach outside the run: a frame being written is finished first (Frames.h).
  ScriptPlayer(InputScript is, INDEX &ctShellFailures, FrameWriter *pfw) : sp_is(std::move(is)), sp_pfw(pfw) {
    _pShell->sh_pFailureSink = [this, &ctShellFailures](const std::string &strLine) {
      ctShellFailures++;
      // What the command printed before it failed comes first.
      if (sp_prpRunning != nullptr) sp_prpRunning->PrintNew();
      const std::string strSource =
          sp_pilRunning != nullptr ? " (" + std::string(FileLine(sp_is.is_strFile.c_str(), sp_pilRunning->il_iLine).str_String) + ")" : "";
      HostPrint(stdout, "tick " + std::to_string(_pTimer->tm_iTick) + ": " + TerminalText(strLine) + TerminalText(strSource) + "\n");
    };
  }
  ~ScriptPlayer() { _pShell->sh_pFailureSink = nullptr; }
  ScriptPlayer(const ScriptPlayer &) = delete;
  ScriptPlayer &operator=(const ScriptPlayer &) = delete;

  const InputScript &Script() const { return sp_is; }

  void Play_t(CWorld &wo, RecorderPrinter &rp, INDEX iTick) {
    ANGLE3D aLook(0, 0, 0);
    for (; sp_iLine < sp_is.is_ail.size() && sp_is.is_ail[sp_iLine].il_iTick == iTick; sp_iLine++) {
      const InputLine &il = sp_is.is_ail[sp_iLine];
      switch (il.il_kind) {
        case InputLine::IL_SHELL:
          if (sp_pfw != nullptr) sp_pfw->Finish_t();
          sp_pilRunning = &il;
          sp_prpRunning = &rp;
          _pShell->Execute(il.il_strText.c_str());
          sp_pilRunning = nullptr;
          sp_prpRunning = nullptr;
          break;
        case InputLine::IL_LOOK: aLook += il.il_aLook; break;
        case InputLine::IL_JOIN: JoinHostPlayer_t(wo, il.il_strText, rp); break;
        case InputLine::IL_LEAVE: LeaveHostPlayer(rp); break;
        case InputLine::IL_CHARACTER: ChangeHostCharacter(il); rp.PrintNew(); break;
      }
    }
    sp_hp.Send_t(iTick, aLook);
  }

private:
  InputScript sp_is;
  size_t sp_iLine = 0;  // the first line not played
  const InputLine *sp_pilRunning = nullptr;
  RecorderPrinter *sp_prpRunning = nullptr;
  FrameWriter *sp_pfw;
  HostPackets sp_hp;
};

// The session the run plays in, before its world is made.
void StartSession(const RunOptions &ro) {
  // The calendar is the run's, so that the same options give the same bytes.
  _pTimer->tm_bRealCalendar = ro.ro_bRealCalendar;
  _pTimer->tm_sqCalendarStart = ro.ro_osqCalendar.value_or(CTimer::DefaultCalendarStart);
  // A demo plays back from its very start, so the flag is up before the world is made; so is the
  // session of a new game.
  _pNetwork->SetPlayingDemo(ro.ro_bDemo);
  if (ro.ro_strLoad.empty()) {
    StartNewSession();
    ApplySessionChoices(ro.ro_asc);
  }
}

// The level or the save the run starts from, and its line.
void LoadRunWorld_t(CWorld &wo, const RunOptions &ro) {
  if (!ro.ro_strLoad.empty()) {
    // A saved game keeps its session; what the options choose changes it.
    LoadWorld_t(wo, ro.ro_strLoad);
    ApplySessionChoices(ro.ro_asc);
    if (!ro.ro_strLevel.empty() && !EqualNoCase(LevelNameGiven(ro.ro_strLevel), DataRootName(wo.GetFileName().str_String))) {
      ThrowF_t("%s holds level \"%s\", not \"%s\"", ro.ro_strLoad.c_str(), wo.GetFileName().c_str(), ro.ro_strLevel.c_str());
    }
    if (ro.ro_oulSeed) wo.SetSeed(*ro.ro_oulSeed);
    CHostLine("loaded save")
        .Field("save", ValidUtf8(ro.ro_strLoad), "loaded save " + ro.ro_strLoad)
        .Text(": level ").Quoted("level", wo.GetFileName().str_String)
        .Field("alive", wo.EntityCount(), ", " + std::to_string(wo.EntityCount()) + " entities alive")
        .Field("tick", _pTimer->tm_iTick, ", tick " + std::to_string(_pTimer->tm_iTick))
        .Print();
    return;
  }
  CLevelOptions lo;
  lo.lo_oulSeed = ro.ro_oulSeed;
  LoadLevelGiven_t(wo, ro.ro_strLevel, lo);
  CHostLine hl("loaded level");
  TitleAndCount(hl.Text("loaded level ").Quoted("level", wo.GetFileName().str_String), wo).Print();
}

// The script and the ticks asked for must fit the run as it starts at iStartTick.
void CheckRun_t(const RunOptions &ro, const InputScript &is, INDEX iStartTick) {
  // A player the script brings in later declares its controls with its class, which the check needs now.
  if (ScriptJoins(is)) _pClassLibrary->LoadClass_t(CTFileName(CNetworkLibrary::PlayerClassFile));
  CheckInputScript_t(is, iStartTick, HostPlayer() != nullptr);
  if (!ro.ro_strFrames.empty()) CheckFramesHaveAPlayer_t(HostPlayer() != nullptr, ScriptJoins(is));
  if ((SQUAD)iStartTick + ro.ro_ctTicks > CWorld::LastTick) {
    ThrowF_t("%d ticks from tick %d would run past tick %d, the last a world runs", (int)ro.ro_ctTicks, (int)iStartTick,
             (int)CWorld::LastTick);
  }
}

// Plays the ticks, the printers told of each; the ticks run, fewer when the game finishes.
INDEX PlayTicks_t(CWorld &wo, PrinterList &pl, ScriptPlayer &sp, INDEX iStartTick, INDEX ctTicks) {
  INDEX ctTicksRun = 0;
  for (INDEX i = 0; i < ctTicks; i++) {
    sp.Play_t(wo, pl.Recorder(), iStartTick + i + 1);
    wo.RunTick();
    ctTicksRun++;
    pl.Tick();
    // A finished game ends the run as the game executable ends it: nothing after that tick.
    if (_pNetwork->IsGameFinished()) {
      CHostLine("game finished").Tick(_pTimer->tm_iTick).Text("game finished").Print();
      break;
    }
    // A level change asked for during the tick happens between ticks, as the game does it.
    if (!_pNetwork->ga_alcLevelChanges.empty()) {
      const CTString strLevel = _pNetwork->ga_alcLevelChanges.back().lc_strLevel;
      _pNetwork->ApplyLevelChange_t(wo);
      pl.LevelChanged(strLevel);
    }
    pl.Forget();
  }
  return ctTicksRun;
}

// The run's last lines: the world as the run leaves it, then each player in a slot.
void PrintSummary(CWorld &wo, const PrinterList &pl, INDEX ctTicksRun) {
  INDEX ctAlive = 0;
  std::string strAlive;
  JsonValue jAlive = JsonValue::object();
  for (const auto &[strClass, ct] : EntitiesByClass(wo)) {
    ctAlive += ct;
    strAlive += (strAlive.empty() ? "" : ", ") + strClass + " " + std::to_string(ct);
    jAlive[strClass] = ct;
  }
  char strTime[32];
  snprintf(strTime, sizeof(strTime), "%.2f", (double)_pTimer->CurrentTick());
  CHostLine("summary")
      .Field("ticks", ctTicksRun, "summary: " + std::to_string(ctTicksRun) + " ticks")
      .Field("game_time", (double)_pTimer->CurrentTick(), std::string(", game time ") + strTime + " s")
      .Field("alive", ctAlive, ", " + std::to_string(ctAlive) + " entities alive")
      .Field("alive_by_class", jAlive, " (" + strAlive + ")")
      .Field("events", _pRecorder->rec_ctEvents, ", " + std::to_string(_pRecorder->rec_ctEvents) + " events delivered")
      .Field("warnings", _pRecorder->rec_astrWarnings.size(), ", " + std::to_string(_pRecorder->rec_astrWarnings.size()) + " warnings")
      .Field("frames", pl.Frames(), ", " + std::to_string(pl.Frames()) + " frames")
      .Field("quads", _pRecorder->rec_ctDrawQuads, ", " + std::to_string(_pRecorder->rec_ctDrawQuads) + " quads")
      .Field("texts", _pRecorder->rec_ctDrawTexts, ", " + std::to_string(_pRecorder->rec_ctDrawTexts) + " texts")
      .Field("particle_primitives", _pRecorder->rec_ctParticlePrimitives,
             ", " + std::to_string(_pRecorder->rec_ctParticlePrimitives) + " particle primitives")
      .Print();
  // What the particles drew, by the texture of their batches.
  std::string strByTexture;
  JsonValue jByTexture = JsonValue::object();
  for (const auto &[strTexture, ct] : _pRecorder->rec_mapParticlePrimitivesByTexture) {
    if (ct == 0) continue;
    const std::string strName = strTexture.empty() ? "no texture" : "\"" + strTexture + "\"";
    strByTexture += (strByTexture.empty() ? "" : ", ") + strName + " " + std::to_string(ct);
    jByTexture[strTexture] = ct;
  }
  CHostLine("summary particles")
      .Field("by_texture", jByTexture,
             "summary: particle textures: " + (strByTexture.empty() ? std::string("none") : strByTexture))
      .Print();
  for (INDEX i = 0; i < _pNetwork->GetMaxPlayers(); i++) {
    auto *ppl = dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(i));
    if (ppl == nullptr) continue;
    const FLOAT3D &v = ppl->GetPlacement().pl_PositionVector;
    INDEX iScore, iKills, iDeaths;
    ppl->GetGameStatistics(iScore, iKills, iDeaths);
    CHostLine hl("summary player");
    hl.Field("slot", i, "summary: player " + std::to_string(i) + " ")
        .Quoted("player", ppl->GetPlayerName().str_String)
        .Field("entity", pl.Names().Of((SLONG)ppl->en_ulID).Json(), " (" + std::to_string(ppl->en_ulID) + ")")
        .At(v)
        .Field("health", (double)ppl->GetHealth(), ", health " + Number(ppl->GetHealth()))
        .Field("score", iScore, ", score " + std::to_string(iScore))
        .Field("kills", iKills, ", kills " + std::to_string(iKills));
    // The player's statistics count no deaths in single play.
    if (!SinglePlayerSession()) hl.Field("deaths", iDeaths, ", deaths " + std::to_string(iDeaths));
    hl.Print();
  }
}

// Plays the run; ctShellFailures counts the shell commands that failed on the way.
void PlayLevel_t(const RunOptions &ro, INDEX &ctShellFailures) {
  // The script is read before anything else, so a bad one costs nothing.
  InputScript is;
  if (!ro.ro_strInput.empty()) is = LoadInputScript_t(ro.ro_strInput);
  // So is a save target that cannot be written.
  if (!ro.ro_strSave.empty()) CheckSaveTarget_t(ro.ro_strSave);
  // And so is a frames folder that cannot be written, or drawing without a GL context.
  std::unique_ptr<FrameWriter> pfw;
  if (!ro.ro_strFrames.empty()) pfw = FrameWriter::Open_t(ro.ro_strFrames, ro.ro_pixScreenWidth, ro.ro_pixScreenHeight, ro.ro_ctEvery);
  ScriptPlayer sp(std::move(is), ctShellFailures, pfw.get());

  StartSession(ro);
  CWorld wo;
  wo.MakeCurrent();
  // The printers come before the world is loaded: the events of its loading are theirs too.
  PrinterList pl(wo, ro.ro_bEvents, ro.ro_pixScreenWidth, ro.ro_pixScreenHeight, pfw.get());
  LoadRunWorld_t(wo, ro);
  pl.Start();
  if (ro.ro_ostrPlayer) JoinHostPlayer_t(wo, *ro.ro_ostrPlayer, pl.Recorder());
  pl.Prime();
  const INDEX iStartTick = _pTimer->tm_iTick;
  CheckRun_t(ro, sp.Script(), iStartTick);

  INDEX ctTicksRun = 0;
  try {
    ctTicksRun = PlayTicks_t(wo, pl, sp, iStartTick, ro.ro_ctTicks);
  } catch (...) {
    if (pfw != nullptr) pfw->Finish_t();
    throw;
  }
  if (pfw != nullptr) pfw->Finish_t();
  if (!ro.ro_strSave.empty()) {
    SaveWorld_t(wo, ro.ro_strSave);
    // What saving said comes before the line that says it is saved.
    pl.Recorder().PrintNew();
    CHostLine("saved").Field("save", ValidUtf8(ro.ro_strSave), "saved " + ro.ro_strSave).Print();
  }
  PrintSummary(wo, pl, ctTicksRun);
}

}  // namespace

std::string LevelNameGiven(const std::string &strLevel) {
  if (!IsHostPath(strLevel)) return DataRootName(strLevel);
  // Below a data root it is the level of that name; outside them, a name of its own for saves to hold.
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::weakly_canonical(strLevel, ec);
  for (const std::string &strRoot : _pFileSystem->fs_astrRoots) {
    const std::filesystem::path pathRoot = std::filesystem::weakly_canonical(strRoot, ec);
    const std::filesystem::path pathBelow = path.lexically_relative(pathRoot);
    if (!pathBelow.empty() && *pathBelow.begin() != ".." && pathBelow != ".") return DataRootName(pathBelow.generic_string());
  }
  return path.filename().string();
}

void LoadLevelGiven_t(CWorld &wo, const std::string &strLevel, CLevelOptions &lo) {
  lo.lo_strShownAs = strLevel;
  if (!IsHostPath(strLevel)) {
    LoadLevel_t(wo, CTFileName(DataRootName(strLevel).c_str()), lo);
    return;
  }
  const std::string strText = ReadHostFile_t(strLevel);
  ParseLevel_t(wo, std::string_view(strText), LevelNameGiven(strLevel).c_str(), lo);
}

std::map<std::string, INDEX> EntitiesByClass(CWorld &wo) {
  // Counted by class first: a name is made once per class, not once per entity.
  std::unordered_map<const char *, INDEX> mapByClass;
  wo.ForEachEntity([&](CEntity *pen) { mapByClass[pen->GetClassName()]++; });
  std::map<std::string, INDEX> mapAlive;
  for (const auto &[strClass, ct] : mapByClass) mapAlive[strClass] += ct;
  return mapAlive;
}

int RunCommand(const std::vector<std::string> &astrArgs) {
  const RunOptions ro = ParseRunOptions(astrArgs);
  CHostLine::hl_bJson = ro.ro_bJson;
  // The schema first: a reader knows which lines to expect before the first of them.
  if (ro.ro_bJson) printf("%s\n", JsonText({{"schema", RunSchema}}).c_str());
  return WithLevelSinks(ro.ro_astrData, ro.ro_bStrict, "run", [&] {
    INDEX ctShellFailures = 0;
    PlayLevel_t(ro, ctShellFailures);
    return ctShellFailures;
  });
}
