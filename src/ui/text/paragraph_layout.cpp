#include "ui/text/paragraph_layout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QMap>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace quorvane::ui {

namespace {

const QChar kEllipsis(0x2026);

// The positions where a grapheme cluster begins in `text`, and its end.
QList<int> graphemeBoundaries(const QString &text) {
    QList<int> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int position = 0; position != -1; position = int(finder.toNextBoundary())) {
        boundaries.append(position);
    }
    if (boundaries.isEmpty() || boundaries.last() != text.size()) {
        boundaries.append(int(text.size()));
    }
    return boundaries;
}

QString withoutTrailingSpace(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) {
        --end;
    }
    return text.left(end).toString();
}

} // namespace

ParagraphLayout::ParagraphLayout() = default;
ParagraphLayout::~ParagraphLayout() = default;
ParagraphLayout::ParagraphLayout(ParagraphLayout &&) noexcept = default;
ParagraphLayout &ParagraphLayout::operator=(ParagraphLayout &&) noexcept = default;

void ParagraphLayout::invalidate() {
    _dirty = true;
    _naturalWidth.reset();
}

void ParagraphLayout::setText(const QString &text) {
    if (text == _text) {
        return;
    }
    _text = text;
    // QTextLayout breaks lines only at line separators; the positions stay the same.
    _shaped = text;
    _shaped.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    invalidate();
}

void ParagraphLayout::setFont(const QFont &font) {
    if (font != _font) {
        _font = font;
        invalidate();
    }
}

void ParagraphLayout::setLineHeight(qreal lineHeight) {
    if (!qFuzzyCompare(lineHeight + 1, _lineHeight + 1)) {
        _lineHeight = lineHeight;
        invalidate();
    }
}

void ParagraphLayout::setMaxLines(int maxLines) {
    maxLines = std::max(0, maxLines);
    if (maxLines != _maxLines) {
        _maxLines = maxLines;
        invalidate();
    }
}

void ParagraphLayout::setAlignment(Qt::Alignment alignment) {
    if (alignment != _alignment) {
        _alignment = alignment;
        invalidate();
    }
}

void ParagraphLayout::setDefaultDirection(Qt::LayoutDirection direction) {
    if (direction != _defaultDirection) {
        _defaultDirection = direction;
        invalidate();
    }
}

void ParagraphLayout::setHighlights(QList<TextHighlight> highlights) {
    _highlights = std::move(highlights);
    invalidate();
}

void ParagraphLayout::setLinks(QList<TextLink> links) {
    _links = std::move(links);
    invalidate();
}

void ParagraphLayout::setLinkColor(const QColor &color) {
    if (color != _linkColor) {
        _linkColor = color;
        invalidate();
    }
}

qreal ParagraphLayout::effectiveLineHeight() const {
    return _lineHeight > 0 ? _lineHeight : QFontMetricsF(_font).lineSpacing();
}

Qt::LayoutDirection ParagraphLayout::directionOf(const QString &text) const {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return _defaultDirection == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

void ParagraphLayout::buildLayout(QTextLayout &layout, const QString &text, int offset, int kept, bool wrap) const {
    layout.setText(text);
    layout.setFont(_font);
    layout.setCacheEnabled(true);

    QTextOption option;
    option.setTextDirection(_direction);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // QTextLayout mirrors left and right for right-to-left text unless told they are absolute, so the
    // edge is resolved here: leading and trailing follow the text, left and right stay put.
    Qt::Alignment horizontal = _alignment & Qt::AlignHorizontal_Mask;
    const bool rtl = _direction == Qt::RightToLeft;
    if (horizontal & Qt::AlignHCenter) {
        horizontal = Qt::AlignHCenter;
    } else if (horizontal & Qt::AlignTrailing && !(horizontal & Qt::AlignAbsolute)) {
        horizontal = rtl ? Qt::AlignLeft : Qt::AlignRight;
    } else if ((horizontal & Qt::AlignRight) && (horizontal & Qt::AlignAbsolute)) {
        horizontal = Qt::AlignRight;
    } else if (horizontal & Qt::AlignAbsolute) {
        horizontal = Qt::AlignLeft;
    } else {
        horizontal = rtl ? Qt::AlignRight : Qt::AlignLeft;
    }
    option.setAlignment(horizontal | Qt::AlignAbsolute);
    layout.setTextOption(option);

    // Links first, highlights over them: a highlight's colour wins where both apply.
    QList<QTextLayout::FormatRange> formats;
    const auto add = [&](int start, int length, const QTextCharFormat &format) {
        const int from = std::max(start - offset, 0);
        const int to = std::min(start + length - offset, kept);
        if (to > from) {
            formats.append({from, to - from, format});
        }
    };
    if (_linkColor.isValid()) {
        QTextCharFormat linkFormat;
        linkFormat.setForeground(_linkColor);
        for (const TextLink &link : _links) {
            add(link.start, link.length, linkFormat);
        }
    }
    for (const TextHighlight &highlight : _highlights) {
        QTextCharFormat format;
        if (highlight.background.isValid()) {
            format.setBackground(highlight.background);
        }
        if (highlight.foreground.isValid()) {
            format.setForeground(highlight.foreground);
        }
        if (highlight.weight > 0) {
            format.setFontWeight(highlight.weight);
        }
        add(highlight.start, highlight.length, format);
    }
    layout.setFormats(formats);
}

qreal ParagraphLayout::lineTop(int index) const { return index * effectiveLineHeight(); }

int ParagraphLayout::layOutBody(qreal width, int limit) {
    _body = std::make_unique<QTextLayout>();
    buildLayout(*_body, _shaped, 0, int(_shaped.size()), true);
    const qreal lineHeight = effectiveLineHeight();
    int count = 0;
    _body->beginLayout();
    while (limit < 0 || count < limit) {
        QTextLine line = _body->createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        line.setPosition(QPointF(0, lineTop(count) + (lineHeight - line.ascent() - line.descent()) / 2));
        ++count;
    }
    _body->endLayout();
    return count;
}

void ParagraphLayout::layOut(qreal width) {
    width = std::max<qreal>(width, 0);
    if (!_dirty && qFuzzyCompare(width + 1, _width + 1)) {
        return;
    }
    _dirty = false;
    _width = width;
    _direction = directionOf(_text);
    _lastLine.reset();
    _elided = false;

    int count = layOutBody(width, _maxLines > 0 ? _maxLines : -1);
    if (_maxLines > 0 && count == _maxLines) {
        const QTextLine last = _body->lineAt(count - 1);
        const int end = last.textStart() + last.textLength();
        if (!QStringView(_shaped).mid(end).trimmed().isEmpty()) {
            // Text is left over: lay out one line fewer and put the cut line in its place.
            _lastLineStart = last.textStart();
            layOutBody(width, _maxLines - 1);
            const QString shown = elide(_lastLineStart, width, &_lastLineKept);
            _lastLine = std::make_unique<QTextLayout>();
            buildLayout(*_lastLine, shown, _lastLineStart, _lastLineKept, false);
            _lastLine->beginLayout();
            QTextLine line = _lastLine->createLine();
            line.setLineWidth(width);
            const qreal lineHeight = effectiveLineHeight();
            line.setPosition(QPointF(0, lineTop(count - 1) + (lineHeight - line.ascent() - line.descent()) / 2));
            _lastLine->endLayout();
            _elided = true;
        }
    }
    _height = std::max(count, 1) * effectiveLineHeight();
}

qreal ParagraphLayout::measure(const QString &text, Qt::LayoutDirection direction, int offset) const {
    QTextLayout layout;
    layout.setText(text);
    layout.setFont(_font);
    if (offset >= 0) {
        // Heavier highlighted stretches are wider: measure them as they will be drawn.
        QList<QTextLayout::FormatRange> formats;
        for (const TextHighlight &highlight : _highlights) {
            const int from = std::max(highlight.start - offset, 0);
            const int to = std::min(highlight.start + highlight.length - offset, int(text.size()));
            if (highlight.weight > 0 && to > from) {
                QTextCharFormat format;
                format.setFontWeight(highlight.weight);
                formats.append({from, to - from, format});
            }
        }
        layout.setFormats(formats);
    }
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    qreal width = 0;
    if (line.isValid()) {
        line.setLineWidth(1e6);
        width = line.naturalTextWidth();
    }
    layout.endLayout();
    return width;
}

QString ParagraphLayout::elide(int from, qreal width, int *kept) const {
    // The rest of this paragraph, cut at whole graphemes to the longest start that fits with the
    // ellipsis after it.
    qsizetype paragraphEnd = _shaped.indexOf(QChar(QChar::LineSeparator), from);
    if (paragraphEnd < 0) {
        paragraphEnd = _shaped.size();
    }
    const QString paragraph = _text.mid(from, paragraphEnd - from);
    const QList<int> boundaries = graphemeBoundaries(paragraph);
    qsizetype low = 0; // boundaries[low] always fits (the bare ellipsis is shown even when it does not)
    qsizetype high = boundaries.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        const QString candidate = withoutTrailingSpace(QStringView(paragraph).left(boundaries[middle])) + kEllipsis;
        if (measure(candidate, _direction, from) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const QString keptText = withoutTrailingSpace(QStringView(paragraph).left(boundaries[low]));
    *kept = int(keptText.size());
    return keptText + kEllipsis;
}

int ParagraphLayout::lineCount() const {
    if (!_body) {
        return 0;
    }
    return _body->lineCount() + (_lastLine ? 1 : 0);
}

QString ParagraphLayout::lineText(int line) const {
    if (!_body || line < 0) {
        return {};
    }
    if (line < _body->lineCount()) {
        const QTextLine textLine = _body->lineAt(line);
        return _text.mid(textLine.textStart(), textLine.textLength());
    }
    if (_lastLine && line == _body->lineCount()) {
        return _lastLine->text();
    }
    return {};
}

qreal ParagraphLayout::naturalWidth() const {
    if (!_naturalWidth) {
        qreal widest = 0;
        const Qt::LayoutDirection direction = directionOf(_text);
        for (const QString &paragraph : _text.split(QLatin1Char('\n'))) {
            widest = std::max(widest, measure(paragraph, direction));
        }
        _naturalWidth = widest;
    }
    return *_naturalWidth;
}

void ParagraphLayout::draw(QPainter *painter, const QPointF &topLeft, const QColor &color) const {
    if (!_body) {
        return;
    }
    painter->save();
    painter->setPen(color);
    _body->draw(painter, topLeft);
    if (_lastLine) {
        _lastLine->draw(painter, topLeft);
    }
    painter->restore();
}

QList<QRectF> ParagraphLayout::rangeRects(int start, int length) const {
    QList<QRectF> rects;
    if (!_body || length <= 0) {
        return rects;
    }
    const qreal lineHeight = effectiveLineHeight();
    // The glyph runs of the range carry their selection extents (whole clusters, spaces included);
    // pieces that touch on screen merge.
    const auto collect = [&](const QTextLine &line, int lineIndex, int from, int to) {
        QList<QPair<qreal, qreal>> spans;
        for (const QGlyphRun &run : line.glyphRuns(from, to - from)) {
            const QRectF box = run.boundingRect();
            const qreal left = std::clamp<qreal>(box.left(), 0, _width);
            const qreal right = std::clamp<qreal>(box.right(), 0, _width);
            if (right > left) {
                spans.append({left, right});
            }
        }
        std::sort(spans.begin(), spans.end());
        const qreal top = lineTop(lineIndex);
        for (qsizetype i = 0; i < spans.size();) {
            qreal left = spans[i].first;
            qreal right = spans[i].second;
            qsizetype j = i + 1;
            while (j < spans.size() && spans[j].first <= right + 0.5) {
                right = std::max(right, spans[j].second);
                ++j;
            }
            if (right > left) {
                rects.append(QRectF(left, top, right - left, lineHeight));
            }
            i = j;
        }
    };
    const int end = start + length;
    for (int i = 0; i < _body->lineCount(); ++i) {
        const QTextLine line = _body->lineAt(i);
        const int from = std::max(start, line.textStart());
        const int to = std::min(end, line.textStart() + line.textLength());
        if (to > from) {
            collect(line, i, from, to);
        }
    }
    if (_lastLine) {
        const int from = std::max(start, _lastLineStart) - _lastLineStart;
        const int to = std::min(end, _lastLineStart + _lastLineKept) - _lastLineStart;
        if (to > from) {
            collect(_lastLine->lineAt(0), _body->lineCount(), from, to);
        }
    }
    return rects;
}

QList<QLineF> ParagraphLayout::underlines(int start, int length, qreal gap) const {
    QList<QLineF> lines;
    const QList<QRectF> rects = rangeRects(start, length);
    if (rects.isEmpty()) {
        return lines;
    }
    const auto inkBottom = [](const QTextLine &line) {
        qreal bottom = line.y() + line.ascent(); // the baseline, at least
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
                bottom = std::max(bottom, positions[i].y() + font.boundingRect(glyphs[i]).bottom());
            }
        }
        return bottom;
    };
    // Lines by their top, as rangeRects places its rectangles.
    QMap<qreal, qreal> bottoms;
    for (int i = 0; i < _body->lineCount(); ++i) {
        bottoms.insert(lineTop(i), inkBottom(_body->lineAt(i)));
    }
    if (_lastLine) {
        bottoms.insert(lineTop(_body->lineCount()), inkBottom(_lastLine->lineAt(0)));
    }
    for (const QRectF &rect : rects) {
        const qreal y = bottoms.value(rect.top(), rect.bottom()) + gap;
        lines.append(QLineF(rect.left(), y, rect.right(), y));
    }
    return lines;
}

std::optional<TextLink> ParagraphLayout::linkAt(const QPointF &point) const {
    for (const TextLink &link : _links) {
        for (const QRectF &rect : rangeRects(link.start, link.length)) {
            if (rect.contains(point)) {
                return link;
            }
        }
    }
    return std::nullopt;
}

} // namespace quorvane::ui
