/*
 * Fails unless the process's ANSI code page is 936, which is GBK.
 */
#include <gtest/gtest.h>
#include <windows.h>
TEST(Smoke, AnsiCodePageIsGbk) { EXPECT_EQ(936u, GetACP()); }
