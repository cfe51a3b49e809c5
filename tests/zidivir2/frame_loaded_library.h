// Loads ZIDIVIR2 for a test and unloads it afterwards.
#pragma once

#include <gtest/gtest.h>

#include "zidivir2/zidivir2.h"

class LoadedLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    Zidivir2Register();
    instance = LoadLibrary(FarText("ZIDIVIR2"));
    ASSERT_GE(instance, 32);
  }
  void TearDown() override {
    if (instance >= 32) FreeLibrary(instance);
  }

  HINSTANCE instance = 0;
};
