#include "ui/widgets/blocks/category_color.h"

#include "core/theme/app_colors.h"

namespace quorvane::ui {

QColor categoryColor(NewsCategory category) {
    const auto index = std::size_t(category.index());
    return QColor::fromRgba(index < kCategoryColors.size() ? kCategoryColors[index] : brand::accent);
}

} // namespace quorvane::ui
