#pragma once
// The asset registry: the data of every model, texture, sound, animation and font file the game names.
//
// Lookups go to, in order: data registered in code or from registry files loaded with Load_t (the later
// wins), the "Assets.txt" file at the top of each data root (an earlier root wins), and last the
// defaults for a file nobody described. A file marked missing makes its lookup throw. The format of the
// registry files is in docs/engine.md, section "Assets".
//
// A record handed out stays valid while it describes its file, and after that (Clear, or a new
// registration of the same file, which makes a new record for later lookups) as long as an object
// holds it (CAssetHold); then it is freed.
#include <Engine/Assets/AssetData.h>
#include <Engine/Base/Stream.h>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

enum AssetKind : INDEX {
  AK_MODEL = 1,      // ".mdl" and skeletal model files
  AK_TEXTURE = 2,    // ".tex"
  AK_SOUND = 3,      // ".wav", ".ogg"
  AK_ANIMATION = 4,  // ".ani"
  AK_FONT = 5,       // ".fnt"
};
constexpr INDEX ASSET_KINDS = 5;

// Defaults for files nobody described.
constexpr FLOAT ASSET_DEFAULT_ANIMLENGTH = 1.0f;
constexpr INDEX ASSET_DEFAULT_ANIMFRAMES = 10;
constexpr INDEX ASSET_DEFAULT_ANIMCOUNT = 100;    // animations 0..99 of an unknown model or animation file
constexpr INDEX ASSET_DEFAULT_SLOTCOUNT = 32;     // attachment slots 0..31 of an unknown model, at its origin
constexpr FLOAT ASSET_DEFAULT_SOUNDLENGTH = 0.5f;
constexpr INDEX ASSET_DEFAULT_TEXTURESIZE = 256;

class ENGINE_API CAssetRegistry {
public:
  CAssetRegistry();
  ~CAssetRegistry();
  CAssetRegistry(const CAssetRegistry &) = delete;
  CAssetRegistry &operator=(const CAssetRegistry &) = delete;

  // Exact data for one file; the name is stored as given.
  void RegisterModel(const CTFileName &fnm, const CModelData &md);
  void RegisterTexture(const CTFileName &fnm, const CTextureData &td);
  void RegisterSound(const CTFileName &fnm, FLOAT fLength);
  void RegisterAnimation(const CTFileName &fnm, const CAnimData &ad);
  void RegisterFont(const CTFileName &fnm, const CFontMetrics &fm);
  // Loading the file throws from then on.
  void MarkMissing(const CTFileName &fnm);

  // Reads a registry file below the data root (a level's own descriptions). Throws naming the file and
  // line of the first problem; then nothing of that file is taken.
  void Load_t(const CTFileName &fnmRegistry);
  // The same for a text held in memory; strName stands for the file in error texts.
  void Parse_t(const CTString &strText, const CTString &strName);
  // Forgets everything registered and read; the data roots' registry files are read again when next
  // needed.
  void Clear();

  // The data of a file; throws when it is marked missing, when it is described as another kind, or
  // when the name is not one the file system accepts.
  CModelData *ObtainModel_t(const CTFileName &fnm);
  CTextureData *ObtainTexture_t(const CTFileName &fnm);
  CSoundData *ObtainSound_t(const CTFileName &fnm);
  CAnimData *ObtainAnimation_t(const CTFileName &fnm);
  CFontMetrics *ObtainFont_t(const CTFileName &fnm);

  struct Entry;

private:
  std::map<std::string, std::shared_ptr<Entry>> ar_mapRegistered;  // code and Load_t
  std::map<std::string, std::shared_ptr<Entry>> ar_mapRoots;       // the data roots' "Assets.txt"
  std::map<std::string, std::shared_ptr<Entry>> ar_mapDefaults;    // made up on first use
  std::vector<std::string> ar_astrRootsRead;  // the roots whose files ar_mapRoots holds
  BOOL ar_bRootsRead = FALSE;
  // Records that no longer describe their files but that objects still hold.
  std::vector<std::shared_ptr<Entry>> ar_apLetGo;
  // What each name, as spelled, came to per kind, while nothing is registered or read and the data
  // roots stay the ones noted: a load that names the same files over and over finds them at once.
  std::unordered_map<std::string, Entry *> ar_amapFound[ASSET_KINDS];
  std::vector<std::string> ar_astrFoundRoots;

  void Put(std::map<std::string, std::shared_ptr<Entry>> &map, const std::string &strKey, std::shared_ptr<Entry> pe);
  // Empties a map: the records that objects hold wait in ar_apLetGo until FreeUnheld finds them free.
  void LetGo(std::map<std::string, std::shared_ptr<Entry>> &map);
  void FreeUnheld();
  void ReadRoots();
  Entry &Find_t(const CTFileName &fnm, AssetKind ak);
  // The entry of a name through the registered files, the roots' files and the defaults.
  Entry *FindByKey_t(const CTFileName &fnm, AssetKind ak);
  void ForgetFound();
};
ENGINE_API extern CAssetRegistry *_pAssets;

// Skeletal models name their animations and collision boxes through one engine-wide string table: the
// same name gives the same ID every time in one run. Saves keep the names, not the IDs.
ENGINE_API INDEX kinro_GetIDFromStringTable(const CTString &strName);
// The name of an ID; "" for an ID never handed out.
ENGINE_API CTString kinro_GetStringFromTable(INDEX iID);
