// The cost of finding the keyword links of one paragraph, as the reading view does for every paragraph
// when it shows a story or the language changes.

#include "core/services/keyword_finder.h"

#include <benchmark/benchmark.h>

using namespace quorvane;

namespace {

const QString kChinese = QStringLiteral(
    "本周，来自60多个国家和国际组织的政府官员、外交人士和专家学者齐聚北京，出席为期两天的全球治理论坛。与会者围绕现行国际"
    "机制如何适应新形势展开深入讨论。不少代表指出，许多现有机构诞生于二十世纪中叶，如今面对气候变化、公共卫生风险、技术快速"
    "变革和发展差距扩大等挑战，亟须改革完善。多位与会者呼吁提升发展中国家在国际金融机构中的代表性和发言权。");

const QString kEnglish = QStringLiteral(
    "Officials, diplomats and researchers from more than 60 countries and international organizations gathered in "
    "Beijing this week for a two-day forum on the future of global governance. Much of the discussion focused on how "
    "existing institutions, many of them founded in the mid-20th century, can keep pace with a changing world. Delegates "
    "pointed to climate change, public health risks, rapid technological change and widening development gaps.");

void findHits(benchmark::State &state, const QString &text, int repeat) {
    QString paragraph;
    for (int i = 0; i < repeat; ++i) {
        paragraph += text;
    }
    keywordSearchOrder(); // the sorted term list is built once, on first use
    for (auto _ : state) {
        benchmark::DoNotOptimize(findKeywordHits(paragraph));
    }
    state.counters["chars"] = double(paragraph.size());
}

} // namespace

BENCHMARK_CAPTURE(findHits, chinese_paragraph, kChinese, 1);
BENCHMARK_CAPTURE(findHits, english_paragraph, kEnglish, 1);
BENCHMARK_CAPTURE(findHits, long_chinese_paragraph, kChinese, 20);

BENCHMARK_MAIN();
