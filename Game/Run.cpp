// vorlund run: plays a level (or a saved world) tick by tick and prints what the recorder saw; a player
// of the host's may take part, driven by an input script.
#include "Host.h"
#include "Input.h"
#include <Engine/Engine.h>
#include <Engine/World/LevelFile.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <optional>

namespace {

struct RunOptions {
  std::string ro_strLevel;
  INDEX ro_ctTicks = 100;
  std::optional<ULONG> ro_oulSeed;
  std::string ro_strSave;
  std::string ro_strLoad;
  bool ro_bEvents = false;
  std::string ro_strData = VL_DEFAULT_DATA_DIR;
  std::optional<std::string> ro_ostrPlayer;  // joins slot 0 before the first tick
  std::string ro_strInput;                   // an input script below the data root
  bool ro_bDemo = false;                     // the run plays back a demo
};

unsigned long long ParseNumber(const std::string &strOption, const std::string &strValue, unsigned long long ullMax) {
  const char *str = strValue.c_str();
  char *pEnd = nullptr;
  errno = 0;
  // Decimal, or hexadecimal with 0x; a leading zero does not make it octal.
  const bool bHex = str[0] == '0' && (str[1] == 'x' || str[1] == 'X');
  unsigned long long ull = (str[0] >= '0' && str[0] <= '9') ? strtoull(str, &pEnd, bHex ? 16 : 10) : 0;
  if (pEnd == nullptr || *pEnd != 0 || errno != 0 || ull > ullMax) {
    throw UsageError{strOption + " needs a whole number from 0 to " + std::to_string(ullMax) + ", not '" + strValue + "'"};
  }
  return ull;
}

RunOptions ParseRunOptions(const std::vector<std::string> &astrArgs) {
  RunOptions ro;
  for (size_t i = 0; i < astrArgs.size(); i++) {
    const std::string &str = astrArgs[i];
    auto value = [&]() -> const std::string & {
      if (i + 1 >= astrArgs.size()) throw UsageError{str + " needs a value"};
      return astrArgs[++i];
    };
    if (str == "--ticks") ro.ro_ctTicks = (INDEX)ParseNumber(str, value(), 0x7FFFFFFF);
    else if (str == "--seed") ro.ro_oulSeed = (ULONG)ParseNumber(str, value(), 0xFFFFFFFF);
    else if (str == "--save") ro.ro_strSave = value();
    else if (str == "--load") ro.ro_strLoad = value();
    else if (str == "--events") ro.ro_bEvents = true;
    else if (str == "--demo") ro.ro_bDemo = true;
    else if (str == "--data") ro.ro_strData = value();
    else if (str == "--player") {
      ro.ro_ostrPlayer = value();
      if (ro.ro_ostrPlayer->empty()) throw UsageError{"--player needs a name"};
    } else if (str == "--input") {
      ro.ro_strInput = value();
      if (ro.ro_strInput.empty()) throw UsageError{"--input needs a file"};
    }
    else if (str.size() > 1 && str[0] == '-') throw UsageError{"unknown option '" + str + "'"};
    else if (!ro.ro_strLevel.empty()) throw UsageError{"only one level can be given ('" + ro.ro_strLevel + "', '" + str + "')"};
    else ro.ro_strLevel = str;
  }
  if (ro.ro_strLevel.empty() && ro.ro_strLoad.empty()) throw UsageError{"run needs a LEVEL or --load FILE"};
  return ro;
}

std::string Normalized(const std::string &str) {
  std::string strOut = str;
  for (char &ch : strOut) if (ch == '/') ch = '\\';
  return strOut;
}

// The module's projectile keeps its kind in its "Type" enumeration, property 2 of class 501: the host
// names launched projectiles by it.
constexpr ULONG PROJECTILE_KIND_ID = (501u << 8) + 2;

// Prints what the recorder collected since the last call: entities made, launches, hits and explosions of
// projectiles, damage dealt, sounds, deaths, events delivered, entities that left.
class RecorderPrinter {
public:
  RecorderPrinter(bool bEvents, CWorld &wo) : rp_bEvents(bEvents), rp_wo(wo) {}
  void PrintNew() {
    const CRecorder &rec = *_pRecorder;
    for (; rp_iCreated < rec.rec_aeCreated.size(); rp_iCreated++) {
      const CRecordedEntity &re = rec.rec_aeCreated[rp_iCreated];
      // What a projectile makes after its launch tick is its explosion (effects, sprays, debris).
      auto it = rp_mapProjectiles.find(re.slBy);
      if (it != rp_mapProjectiles.end() && re.iTick > it->second.sp_iLaunchTick) Exploded(re.iTick, re.slBy, it->second);
      printf("tick %d: + %d %s\n", (int)re.iTick, (int)re.slID, re.strClass.c_str());
    }
    for (; rp_iLaunches < rec.rec_alLaunches.size(); rp_iLaunches++) {
      const CRecordedLaunch &rl = rec.rec_alLaunches[rp_iLaunches];
      SeenProjectile &sp = rp_mapProjectiles[rl.slID];
      sp.sp_iLaunchTick = rl.iTick;
      sp.sp_strLabel = std::string(rl.strClass.c_str()) + " " + std::to_string(rl.slID);
      const std::string strKind = KindOf(rl.slID);
      if (!strKind.empty()) sp.sp_strLabel = "projectile " + std::to_string(rl.slID) + " \"" + strKind + "\"";
      const std::string strBy = rl.slLauncher < 0 ? std::string("nobody") : std::to_string(rl.slLauncher);
      printf("tick %d: %s launched by %s, %s at %g m/s\n", (int)rl.iTick, sp.sp_strLabel.c_str(), strBy.c_str(),
             rl.bPropelled ? "propelled" : "thrown", (double)rl.vVelocity.Length());
    }
    for (; rp_iDamage < rec.rec_adDamage.size(); rp_iDamage++) {
      const CRecordedDamage &rd = rec.rec_adDamage[rp_iDamage];
      // Damage a projectile deals for its launcher: its blast, then its hit.
      auto it = rp_mapProjectiles.find(rd.slBy);
      if (it != rp_mapProjectiles.end()) {
        if (rd.bRange) Exploded(rd.iTick, rd.slBy, it->second);
        else printf("tick %d: %s hit %d\n", (int)rd.iTick, it->second.sp_strLabel.c_str(), (int)rd.slTarget);
      }
      printf("tick %d: damage %s %d -> %d type %d amount %g\n", (int)rd.iTick, rd.bRange ? "range" : "direct",
             (int)rd.slInflictor, (int)rd.slTarget, (int)rd.dmtType, (double)rd.fAmount);
    }
    for (; rp_iSounds < rec.rec_asSounds.size(); rp_iSounds++) {
      const CRecordedSound &rs = rec.rec_asSounds[rp_iSounds];
      if (rs.bStop) printf("tick %d: sound stop %d\n", (int)rs.iTick, (int)rs.slOwner);
      else printf("tick %d: sound %d \"%s\" flags 0x%X\n", (int)rs.iTick, (int)rs.slOwner, rs.strFile.c_str(), (unsigned)rs.ulFlags);
    }
    for (; rp_iEvents < rec.rec_aeEvents.size(); rp_iEvents++) {
      const CRecordedEvent &ev = rec.rec_aeEvents[rp_iEvents];
      // Deaths are always worth a line; other events only when asked for.
      if (ev.slCode == EVENTCODE_EDeath) printf("tick %d: %d died\n", (int)ev.iTick, (int)ev.slReceiver);
      if (!rp_bEvents) continue;
      std::string strSender = ev.slSender < 0 ? std::string("engine") : std::to_string(ev.slSender);
      printf("tick %d: event %s -> %d 0x%08X%s\n", (int)ev.iTick, strSender.c_str(), (int)ev.slReceiver,
             (unsigned)ev.slCode, ev.bHandled ? "" : " (not handled)");
    }
    for (; rp_iDestroyed < rec.rec_aeDestroyed.size(); rp_iDestroyed++) {
      const CRecordedEntity &re = rec.rec_aeDestroyed[rp_iDestroyed];
      printf("tick %d: - %d %s\n", (int)re.iTick, (int)re.slID, re.strClass.c_str());
    }
  }

private:
  struct SeenProjectile {
    INDEX sp_iLaunchTick = 0;
    std::string sp_strLabel;
    bool sp_bExploded = false;
  };
  void Exploded(INDEX iTick, SLONG slID, SeenProjectile &sp) {
    if (sp.sp_bExploded) return;
    sp.sp_bExploded = true;
    printf("tick %d: %s exploded\n", (int)iTick, sp.sp_strLabel.c_str());
  }
  // The name of a launched entity's kind, when it has one.
  std::string KindOf(SLONG slID) const {
    CEntity *pen = rp_wo.EntityFromID((ULONG)slID);
    const CEntityProperty *pep = pen != nullptr ? pen->PropertyForID(PROJECTILE_KIND_ID) : nullptr;
    if (pep == nullptr || pep->ep_eptType != CEntityProperty::EPT_ENUM || pep->ep_pepetEnumType == nullptr) return "";
    const char *strName = pep->ep_pepetEnumType->NameForValue(pen->PropertyValue<INDEX>(pep));
    return strName != nullptr ? strName : "";
  }

  bool rp_bEvents;
  CWorld &rp_wo;
  size_t rp_iCreated = 0, rp_iEvents = 0, rp_iDestroyed = 0, rp_iDamage = 0, rp_iSounds = 0, rp_iLaunches = 0;
  std::map<SLONG, SeenProjectile> rp_mapProjectiles;
};

// Writes the whole save to memory first, so a failing save never replaces a good file.
void SaveWorld_t(CWorld &wo, const std::string &strPath) {
  CTMemoryStream strmMem;
  wo.Save_t(strmMem);
  const std::string strTemp = strPath + ".part";
  try {
    CTFileStream strm;
    strm.CreateHostPath_t(strTemp.c_str());
    if (!strmMem.mstrm_aubData.empty()) strm.Write_t(strmMem.mstrm_aubData.data(), strmMem.mstrm_aubData.size());
  } catch (const CEngineError &err) {
    std::error_code ec;
    std::filesystem::remove(strTemp, ec);
    ThrowF_t("Cannot save \"%s\": %s", strPath.c_str(), err.what());
  }
  std::error_code ec;
  std::filesystem::rename(strTemp, strPath, ec);
  if (ec) {
    std::filesystem::remove(strTemp, ec);
    ThrowF_t("Cannot write \"%s\": %s", strPath.c_str(), ec.message().c_str());
  }
}

// The module's packet composer. The game executable links it by its C++ name; the host opens the
// module at run time, so it looks up the same composer under its plain C name.
typedef void ComposeActionPacketFn(const CPlayerCharacter &pc, CPlayerAction &pa, BOOL bAccumulateOnly);

ComposeActionPacketFn *FindComposer_t() {
  static ComposeActionPacketFn *pfn = nullptr;
  if (pfn != nullptr) return pfn;
  const char *strSymbol = "vl_ComposeActionPacket";
  void *hLibrary = _pClassLibrary->OpenLibrary_t("Vorlund");
  pfn = (ComposeActionPacketFn *)dlsym(hLibrary, strSymbol);
  if (pfn == nullptr) ThrowF_t("libVorlund.so exports no %s to compose the player's actions", strSymbol);
  return pfn;
}

// The host's player stands on the entity named "Player Start" if the level has one, else at the origin.
CPlacement3D PlayerStart(CWorld &wo) {
  CEntity *pen = wo.EntityWithName("Player Start");
  return pen != nullptr ? pen->GetPlacement() : CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
}

// A character of that name; its identity follows from the name, so one name is always the same player.
CPlayerCharacter CharacterNamed(const std::string &strName) {
  CPlayerCharacter pc;
  pc.pc_strName = strName.c_str();
  ULONG ulHash = 2166136261u;
  for (size_t i = 0; i < sizeof(pc.pc_aubGUID); i++) {
    for (char ch : strName) ulHash = (ulHash ^ (UBYTE)ch) * 16777619u;
    ulHash = (ulHash ^ (ULONG)i) * 16777619u;
    pc.pc_aubGUID[i] = (UBYTE)(ulHash >> 24);
  }
  return pc;
}

CPlayerEntity *HostPlayer() { return dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(0)); }

void JoinHostPlayer_t(CWorld &wo, const std::string &strName, RecorderPrinter &rp) {
  CEntity *pen = _pNetwork->JoinPlayer_t(0, CharacterNamed(strName), PlayerStart(wo), TRUE);
  const ULONG ulID = pen->en_ulID;
  rp.PrintNew();
  printf("tick %d: player 0 \"%s\" joined as %u\n", (int)_pTimer->tm_iTick, strName.c_str(), (unsigned)ulID);
}

void LeaveHostPlayer(RecorderPrinter &rp) {
  CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr) return;
  const CTString strName = ppl->GetPlayerName();
  const ULONG ulID = ppl->en_ulID;
  _pNetwork->LeavePlayer(0);
  rp.PrintNew();
  printf("tick %d: player 0 \"%s\" left (%u)\n", (int)_pTimer->tm_iTick, strName.c_str(), (unsigned)ulID);
}

// The slot-0 player's new character: the same identity, the line's name, and its team, model and
// settings flags where it gives them.
void ChangeHostCharacter(const InputLine &il) {
  CPlayerEntity *ppl = HostPlayer();
  if (ppl == nullptr) return;
  CPlayerCharacter pc = ppl->GetCharacter();
  pc.pc_strName = il.il_strText.c_str();
  if (il.il_ostrTeam) pc.pc_strTeam = il.il_ostrTeam->c_str();
  if (il.il_ostrModel) {
    memset(pc.pc_aubAppearance, 0, CharacterModelSize);
    memcpy(pc.pc_aubAppearance, il.il_ostrModel->data(), il.il_ostrModel->size());
  }
  if (il.il_oulFlags) memcpy(pc.pc_aubAppearance + CharacterFlagsOffset, &*il.il_oulFlags, sizeof(ULONG));
  _pNetwork->CharacterChange(0, pc);
}

void PlayLevel_t(const RunOptions &ro) {
  // The script is read before anything else, so a bad one costs nothing.
  InputScript is;
  if (!ro.ro_strInput.empty()) is = LoadInputScript_t(CTFileName(Normalized(ro.ro_strInput).c_str()));

  // A demo plays back from its very start, so the flag is up before the world is made.
  _pNetwork->SetPlayingDemo(ro.ro_bDemo);
  CWorld wo;
  wo.MakeCurrent();
  RecorderPrinter rp(ro.ro_bEvents, wo);
  if (!ro.ro_strLoad.empty()) {
    CTFileStream strm;
    strm.OpenHostPath_t(ro.ro_strLoad.c_str(), CTFileStream::OM_READ);
    wo.Load_t(strm);
    if (!ro.ro_strLevel.empty() && !EqualNoCase(Normalized(ro.ro_strLevel), Normalized(wo.GetFileName().str_String))) {
      ThrowF_t("%s holds level \"%s\", not \"%s\"", ro.ro_strLoad.c_str(), wo.GetFileName().c_str(), ro.ro_strLevel.c_str());
    }
    if (ro.ro_oulSeed) wo.SetSeed(*ro.ro_oulSeed);
    printf("loaded save %s: level \"%s\", %d entities alive, tick %d\n", ro.ro_strLoad.c_str(), wo.GetFileName().c_str(),
           (int)wo.EntityCount(), (int)_pTimer->tm_iTick);
  } else {
    CLevelOptions lo;
    lo.lo_oulSeed = ro.ro_oulSeed;
    LoadLevel_t(wo, CTFileName(Normalized(ro.ro_strLevel).c_str()), lo);
    printf("loaded level \"%s\" (\"%s\"): %d entities alive\n", wo.GetFileName().c_str(), wo.GetName().c_str(),
           (int)wo.EntityCount());
  }
  rp.PrintNew();

  if (ro.ro_ostrPlayer) JoinHostPlayer_t(wo, *ro.ro_ostrPlayer, rp);
  const INDEX iStartTick = _pTimer->tm_iTick;
  CheckInputScript_t(is, iStartTick, HostPlayer() != nullptr);

  size_t iLine = 0;
  INDEX ctTicksRun = 0;
  for (INDEX i = 0; i < ro.ro_ctTicks; i++) {
    const INDEX iTick = iStartTick + i + 1;
    // The script's lines for this tick, in file order, then the host player's packet.
    ANGLE3D aLook(0, 0, 0);
    for (; iLine < is.is_ail.size() && is.is_ail[iLine].il_iTick == iTick; iLine++) {
      const InputLine &il = is.is_ail[iLine];
      switch (il.il_kind) {
        case InputLine::IL_SHELL: _pShell->Execute(il.il_strText.c_str()); break;
        case InputLine::IL_LOOK: aLook += il.il_aLook; break;
        case InputLine::IL_JOIN: JoinHostPlayer_t(wo, il.il_strText, rp); break;
        case InputLine::IL_LEAVE: LeaveHostPlayer(rp); break;
        case InputLine::IL_CHARACTER: ChangeHostCharacter(il); rp.PrintNew(); break;
      }
    }
    if (CPlayerEntity *ppl = HostPlayer(); ppl != nullptr && _pNetwork->IsPlayerLocal(ppl)) {
      CPlayerAction pa;
      pa.pa_aRotation = aLook;
      pa.pa_llCreated = iTick;
      FindComposer_t()(ppl->GetCharacter(), pa, FALSE);
      _pNetwork->SetPlayerAction(0, pa);
    }
    wo.RunTick();
    ctTicksRun++;
    rp.PrintNew();
    // A finished game ends the run as the game executable ends it: nothing after that tick.
    if (_pNetwork->IsGameFinished()) {
      printf("tick %d: game finished\n", (int)_pTimer->tm_iTick);
      break;
    }
    // A level change asked for during the tick happens between ticks, as the game does it.
    if (!_pNetwork->ga_alcLevelChanges.empty()) {
      const CTString strLevel = _pNetwork->ga_alcLevelChanges.back().lc_strLevel;
      _pNetwork->ApplyLevelChange_t(wo);
      rp.PrintNew();
      printf("tick %d: level changed to \"%s\" (\"%s\"): %d entities alive\n", (int)_pTimer->tm_iTick,
             strLevel.c_str(), wo.GetName().c_str(), (int)wo.EntityCount());
    }
  }

  if (!ro.ro_strSave.empty()) {
    SaveWorld_t(wo, ro.ro_strSave);
    printf("saved %s\n", ro.ro_strSave.c_str());
  }

  std::map<std::string, INDEX> mapAlive;
  INDEX ctAlive = 0;
  wo.ForEachEntity([&](CEntity *pen) {
    mapAlive[pen->GetClassName()]++;
    ctAlive++;
  });
  std::string strAlive;
  for (const auto &[strClass, ct] : mapAlive) strAlive += (strAlive.empty() ? "" : ", ") + strClass + " " + std::to_string(ct);
  printf("summary: %d ticks, game time %.2f s, %d entities alive (%s), %d events delivered, %d warnings\n",
         (int)ctTicksRun, (double)_pTimer->CurrentTick(), (int)ctAlive, strAlive.c_str(),
         (int)_pRecorder->rec_aeEvents.size(), (int)_pRecorder->rec_astrWarnings.size());
  for (INDEX i = 0; i < _pNetwork->GetMaxPlayers(); i++) {
    auto *ppl = dynamic_cast<CPlayerEntity *>(_pNetwork->GetPlayerEntity(i));
    if (ppl == nullptr) continue;
    const FLOAT3D &v = ppl->GetPlacement().pl_PositionVector;
    printf("summary: player %d \"%s\" (%u) at (%.2f, %.2f, %.2f), health %g\n", (int)i, ppl->GetPlayerName().c_str(),
           (unsigned)ppl->en_ulID, (double)v(1) + 0.0, (double)v(2) + 0.0, (double)v(3) + 0.0, (double)ppl->GetHealth());
  }
}

}  // namespace

int RunCommand(const std::vector<std::string> &astrArgs) {
  RunOptions ro = ParseRunOptions(astrArgs);

  std::error_code ec;
  if (!std::filesystem::is_directory(ro.ro_strData, ec)) {
    fprintf(stderr, "vorlund: error: the data root \"%s\" is not a folder\n", ro.ro_strData.c_str());
    return HOST_ERROR;
  }
  _pFileSystem->SetDataRoot(ro.ro_strData.c_str());
  _pClassLibrary->cl_strLibraryDir = ExecutableDir();
  _pRecorder->rec_pConsoleSink = [](const CTString &str) { fputs(str.c_str(), stdout); };
  _pRecorder->rec_pWarningSink = [](const CTString &str) {
    printf("warning: %s", str.c_str());
    if (str.IsEmpty() || str[str.Length() - 1] != '\n') putchar('\n');
  };

  int iResult = HOST_OK;
  try {
    PlayLevel_t(ro);
  } catch (const CEngineError &err) {
    fflush(stdout);
    fprintf(stderr, "vorlund: error: %s\n", err.what());
    iResult = HOST_ERROR;
  } catch (const CFatalError &err) {
    fflush(stdout);
    fprintf(stderr, "vorlund: fatal error: %s\n", err.what());
    iResult = HOST_ERROR;
  } catch (const std::exception &err) {
    fflush(stdout);
    fprintf(stderr, "vorlund: error: %s\n", err.what());
    iResult = HOST_ERROR;
  }
  _pClassLibrary->ReleaseClasses();
  _pRecorder->rec_pConsoleSink = nullptr;
  _pRecorder->rec_pWarningSink = nullptr;
  return iResult;
}
