// win_test_main.cpp: main() for the Win32 face's tests: GoogleTest with GDI+ running.
#include <gtest/gtest.h>

#include "win/gdiplus_session.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const varnik::win::GdiplusSession gdiplus;
  return RUN_ALL_TESTS();
}
