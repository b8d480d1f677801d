#pragma once

// The poppler-utils command-line tools, run on PDF bytes written to a temporary file. Tests only.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane::testing {

class PdfTools {
public:
    explicit PdfTools(const QByteArray &pdf) : _path(_dir.filePath(QStringLiteral("story.pdf"))) {
        QFile file(_path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(pdf);
        }
    }

    const QString &path() const { return _path; }

    // Keeps a copy as <name>.pdf in the folder QUORVANE_KEEP_PDFS names, to look at by hand.
    void keepAs(const QString &name) const {
        const QString folder = qEnvironmentVariable("QUORVANE_KEEP_PDFS");
        if (!folder.isEmpty()) {
            QFile::remove(QDir(folder).filePath(name + QStringLiteral(".pdf")));
            QFile::copy(_path, QDir(folder).filePath(name + QStringLiteral(".pdf")));
        }
    }

    // stdout of `tool arguments… file`, or a null string when the tool failed.
    QString run(const QString &tool, QStringList arguments, bool fileLast = true) const {
        if (fileLast) {
            arguments.append(_path);
        }
        QProcess process;
        process.start(tool, arguments);
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            qWarning().noquote() << tool << "failed:" << process.readAllStandardError();
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString info() const { return run(QStringLiteral("pdfinfo"), {}); }
    QString fonts() const { return run(QStringLiteral("pdffonts"), {}); }
    QString images() const { return run(QStringLiteral("pdfimages"), {QStringLiteral("-list")}); }
    QString pageText(int page) const {
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    _path, QStringLiteral("-")},
                   false);
    }
    // Page `page` as a picture at `dpi`.
    QImage pageImage(int page, int dpi) const {
        const QString stem = _dir.filePath(QStringLiteral("page%1").arg(page));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-singlefile"), QStringLiteral("-png"), _path, stem},
            false);
        return QImage(stem + QStringLiteral(".png"));
    }
    // The value of one `pdfinfo` entry ("Author", "Pages", …).
    QString infoEntry(const QString &key) const {
        for (const QString &line : info().split(QLatin1Char('\n'))) {
            if (line.startsWith(key + QLatin1Char(':'))) {
                return line.mid(key.size() + 1).trimmed();
            }
        }
        return {};
    }

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(); }

private:
    QTemporaryDir _dir;
    QString _path;
};

} // namespace quorvane::testing
