#pragma once
// The level's music and its level-wide tallies. The music plays on five channels, each with two
// sub-channels that take turns so that a new piece cross-fades with the old one; every 0.1 s the holder
// weighs the fight by the kill scores of the enemies in its fuss list, picks the current channel and
// fades it in and the others out. It also keeps the boss slot and the enemy counter slot the HUD reads,
// the start marker players respawn at, and the level's enemy and secret counts.
// The music changer switches a channel's music when triggered.
#include <Vorlund/Common/Global.h>
#include <vector>

class CEnemyBase;

// The name every music holder has, by which the others find it.
inline constexpr char MusicHolderName[] = "MusicHolder";

enum MusicType : INDEX { MT_LIGHT = 0, MT_MEDIUM = 1, MT_HEAVY = 2, MT_EVENT = 3, MT_CONTINUOUS = 4 };
VL_DECLARE_ENUM(MusicType);

class VL_API EChangeMusic : public TEntityEvent<EChangeMusic, EVENTCODE(222, 0)> {
public:
  MusicType mtType = MT_LIGHT;
  CTFileName fnMusic;
  FLOAT fVolume = 0.0f;
  BOOL bForceStart = FALSE;
};

class VL_API CMusicHolder : public CRationalEntity {
  VL_ENTITY_CLASS(CMusicHolder, CRationalEntity, 222)
  static constexpr SLONG MODEL_MUSICHOLDER = (222 << 8) + 1;
  static constexpr SLONG TEXTURE_MUSICHOLDER = (222 << 8) + 2;
  static constexpr INDEX ctChannels = 5;  // one per MusicType

  CTString m_strName;
  FLOAT m_fScoreMedium;
  FLOAT m_fScoreHeavy;
  CTFileName m_afnMusic[ctChannels];
  FLOAT m_afVolume[ctChannels];
  CEntityPointer m_penBoss;     // the boss in a fight, set by the enemies
  CEntityPointer m_penCounter;  // the enemy counter counting, set by the counter
  INDEX m_ctEnemiesInWorld;
  CEntityPointer m_penRespawnMarker;
  INDEX m_ctSecretsInWorld;
  FLOAT m_tmFade;  // seconds a fade from silence to full takes, by the current channel
  MusicType m_mtCurrentMusic;
  // The two sub-channels of each channel: their fades, their sound objects, and which one plays the
  // channel's newest piece.
  FLOAT m_afFade0[ctChannels];
  FLOAT m_afFade1[ctChannels];
  CSoundObject m_aso0[ctChannels];
  CSoundObject m_aso1[ctChannels];
  INDEX m_aiSubChannel[ctChannels];

  // Enemies fighting now, written by the enemy base. Not saved: the enemies register again after a
  // load. Counted, so that an enemy that leaves the level by any road is never read after it is gone;
  // entries of entities being deleted are skipped and dropped.
  std::vector<CEntityPointer> m_cenFussMakers;
  static constexpr size_t ctFussGrowth = 256;

  ~CMusicHolder() override;
  void Read_t(CTStream *istr) override;
  const CTString &GetName() const override { return m_strName; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  // Recounts the level's enemies (templates left out, spawners by their totals) and its secrets
  // (triggers that give score).
  void CountEnemiesAndSecrets();
  // The fuss list grows by its step when full; a removed enemy's place takes the last one.
  void AddFussMaker(CEnemyBase *pen);
  void RemoveFussMaker(CEntity *pen);

  // The music, by channel and sub-channel.
  FLOAT &Fade(INDEX iChannel, INDEX iSub) { return iSub == 0 ? m_afFade0[iChannel] : m_afFade1[iChannel]; }
  CSoundObject &Sound(INDEX iChannel, INDEX iSub) { return iSub == 0 ? m_aso0[iChannel] : m_aso1[iChannel]; }
  // A new piece (or only a new volume, for an empty file) on a channel; the piece waits paused.
  void ChangeMusic(MusicType mt, const CTFileName &fnMusic, FLOAT fVolume);
  // One pass of the loop: ages the fuss list, weighs the fight, picks the channel and fades.
  void MusicPass();
  // The fuss score: the kill scores of the listed enemies, truncated at each addition.
  INDEX FussScore() const;

  VL_MAIN();
  VL_STATE(WaitBeforeStart, 1);
  VL_STATE(StartMusic, 2);
  VL_STATE(WaitBeforeCounting, 3);
  VL_STATE(Count, 4);
  VL_STATE(LoopHead, 7);
  VL_STATE(LoopWait, 5);
  VL_STATE(LoopPass, 6);
  VL_STATE(MainEnd, 8);

private:
  void FadeChannel(INDEX iChannel);
  void FadeIn(INDEX iChannel, INDEX iSub);
  void FadeOut(INDEX iChannel, INDEX iSub);
  void SetHeard(INDEX iChannel, INDEX iSub);
  double FadeExponent() const;
  void AgeFuss();
};

class VL_API CMusicChanger : public CRationalEntity {
  VL_ENTITY_CLASS(CMusicChanger, CRationalEntity, 225)
  static constexpr SLONG MODEL_MUSICCHANGER = (225 << 8) + 1;
  static constexpr SLONG TEXTURE_MUSICCHANGER = (225 << 8) + 2;

  CTString m_strName;
  CTString m_strDescription;
  CTFileName m_fnMusic;
  FLOAT m_fVolume;
  MusicType m_mtType;
  BOOL m_bForceStart;

  const CTString &GetName() const override { return m_strName; }
  const CTString &GetDescription() const override { return m_strDescription; }
  BOOL IsTargetable() const override { return TRUE; }
  BOOL IsImportant() const override { return TRUE; }

  VL_MAIN();
  VL_STATE(WaitBeforeListening, 0);
  VL_STATE(Listen, 1);
  VL_STATE(ListenWait, 2);
  VL_STATE(MainEnd, 3);
};
