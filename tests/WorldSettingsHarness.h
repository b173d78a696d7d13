#pragma once
// The world settings controller that set pieces write into, started where they find it: through the
// world's background viewer.
#include <Engine/Engine.h>
#include <Vorlund/Common/ClassNames.h>
#include <Vorlund/World/BackgroundViewer.h>
#include <Vorlund/World/WorldSettingsController.h>
#include <gtest/gtest.h>

inline CWorldSettingsController *StartWorldSettings(CWorld &wo) {
  const CPlacement3D plOrigin(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0));
  auto *pbv = vl::OfClass<CBackgroundViewer>(wo.CreateEntity_t(plOrigin, CTFileName("Classes\\BackgroundViewer.ecl")));
  EXPECT_NE(pbv, nullptr);
  if (pbv == nullptr) return nullptr;
  pbv->Initialize();
  auto *pwsc =
      vl::OfClass<CWorldSettingsController>(wo.CreateEntity_t(plOrigin, CTFileName("Classes\\WorldSettingsController.ecl")));
  EXPECT_NE(pwsc, nullptr);
  if (pwsc == nullptr) return nullptr;
  pwsc->Initialize();
  pbv->m_penWorldSettingsController = pwsc;
  return pwsc;
}
