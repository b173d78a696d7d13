#pragma once
// What an entity tells about itself for the world statistics (CEntity::FillEntityStatistics): its kind's
// name, how many it stands for, and per one of them an amount, a value and a score.
#include <Engine/Base/CTString.h>

struct ENGINE_API CEntityStatistics {
  CTString es_strName;
  INDEX es_ctCount = 0;
  INDEX es_ctAmmount = 0;
  FLOAT es_fValue = 0.0f;
  INDEX es_iScore = 0;
};
typedef CEntityStatistics EntityStats;
