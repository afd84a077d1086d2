#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <cmath>

// What a spreadsheet reader (openpyxl, through read_xlsx.py) sees in an xlsx
// file. Cells are {"type", "value", "format"}: type "s" text, "n" number,
// "d" date (value in ISO form); an empty cell has a null value.
struct XlsxContents {
    QString error; // empty when the file was read
    QStringList sheets;
    QJsonArray rows;
    QJsonObject widths; // column letter -> width, for columns given one
    bool othersEmpty = false;

    QJsonObject cell(int row, int column) const { return rows.at(row).toArray().at(column).toObject(); }
    QJsonValue value(int row, int column) const { return cell(row, column).value(QStringLiteral("value")); }
    QString type(int row, int column) const
    {
        return cell(row, column).value(QStringLiteral("type")).toString();
    }
    QString format(int row, int column) const
    {
        return cell(row, column).value(QStringLiteral("format")).toString();
    }
    // The whole width asked for the column, or 0 when it keeps the default:
    // the file stores it plus the cell padding, under one character.
    int width(const char* column) const
    {
        return static_cast<int>(std::floor(widths.value(QLatin1String(column)).toDouble()));
    }
};

inline XlsxContents readXlsx(const QString& fileName)
{
    QProcess process;
    // The distribution's interpreter, where python3-openpyxl is installed.
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(XLSX_READER), fileName});
    process.waitForFinished(60000);
    XlsxContents contents;
    const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput());
    if (process.exitCode() != 0 || !document.isObject()) {
        contents.error = QString::fromUtf8(process.readAllStandardError());
        return contents;
    }
    const QJsonObject root = document.object();
    for (const QJsonValue& sheet : root.value(QStringLiteral("sheets")).toArray())
        contents.sheets << sheet.toString();
    contents.rows = root.value(QStringLiteral("rows")).toArray();
    contents.widths = root.value(QStringLiteral("widths")).toObject();
    contents.othersEmpty = root.value(QStringLiteral("othersEmpty")).toBool();
    return contents;
}
