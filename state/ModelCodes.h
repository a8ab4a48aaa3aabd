#pragma once

// The model codes the meter reports and the report files store; the report
// layer's model registry gives each its name, rules and routines.
constexpr int MODEL_60 = 9;
constexpr int MODEL_61 = 33;
constexpr int MODEL_61M = 49;
constexpr int MODEL_61M_PLUS = 64;
constexpr int MODEL_62 = 63;
constexpr int MODEL_63 = 44;
constexpr int MODEL_63M = 50;
constexpr int MODEL_OTHER_76 = 23;
