/*
 * Holds shared cell texts, converted to code page 1251 at compile time.
 */
#pragma once

#include "plugins/common/Cp1251Literal.h"

namespace plugin {

// Cells every plug-in writes into OutputText.
inline constexpr auto TEXT_REJECTED = Cp1251("\tДанные отвергнуты\f");
inline constexpr auto TEXT_NOT_SUPPORTED = Cp1251("\tФункция не поддерживается\f");
inline constexpr auto TEXT_NO_DATA = Cp1251("\tНет данных\f");
// Lacks the opening tab, so it fits after text that already ends in one.
inline constexpr auto TEXT_NO_DATA_CONTENT = Cp1251("Нет данных\f");
inline constexpr auto TEXT_DOP_UKAZATEL = Cp1251("\tDopUkazatel\f");

} // namespace plugin
