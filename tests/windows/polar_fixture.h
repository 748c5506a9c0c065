// Polars for the tests of the polar store, its files and its window, and the
// German texts they are written with.
#pragma once

#include "PolarStore.h"

#include <gtest/gtest.h>

// Loads the shipped German texts and sets "." as the decimal separator for
// the test; the separator is put back afterwards.
class PolarTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    char FSeparator = '.';
};

// A flap polar of two groups with three rows; every value survives the
// 8-character cut, the second row carries info codes.
TPolargruppe FlapPolar();
// An incidence polar (wings 0 and 2) with a static margin of 0 or less.
TPolargruppe IncidencePolar();
// An angle-of-attack polar of `rows` rows with nothing fixed.
TPolargruppe AlphaPolar(int rows = 4);

// Polars equal as far as the files keep them: numbers to 1e-9, CM only when
// `withCM`, else read as 0; everything else exactly.
void ExpectSamePolars(const TPolarList &expected, const TPolarList &actual, bool withCM = true);
