// Random codewords, for the tests from the syndrome's layer up.
#pragma once

#include <random>

#include "field/gf_poly.h"

// A random codeword of type g_type.
gf_poly random_codeword(std::mt19937& rng, int g_type);
