#include "ui/features/search/hot_search_wrap.h"

#include "ui/features/search/search_chips.h"
#include "ui/layout/wrap_layout.h"

namespace quorvane::ui {

namespace {
constexpr int kRankedChips = 3;
}

HotSearchWrap::HotSearchWrap(UiContext *context, std::function<void(const QString &)> onPick, QWidget *parent)
    : QWidget(parent), _context(context), _onPick(std::move(onPick)), _wrap(new WrapLayout(this, 8, 8)) {}

void HotSearchWrap::setTerms(const QStringList &terms) {
    if (terms == _terms && _wrap->count() == terms.size()) {
        return;
    }
    _terms = terms;
    _wrap->clear();
    for (int index = 0; index < terms.size(); ++index) {
        const QString term = terms[index];
        _wrap->addWidget(new HotSearchChip(_context, term, index < kRankedChips ? index + 1 : 0, [this, term] {
            if (_onPick) {
                _onPick(term);
            }
        }));
    }
}

QList<HotSearchChip *> HotSearchWrap::chips() const {
    QList<HotSearchChip *> result;
    for (int index = 0; index < _wrap->count(); ++index) {
        if (auto *chip = qobject_cast<HotSearchChip *>(_wrap->itemAt(index)->widget())) {
            result.append(chip);
        }
    }
    return result;
}

} // namespace quorvane::ui
