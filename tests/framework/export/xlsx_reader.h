#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <cmath>

// What a spreadsheet reader (openpyxl, through read_xlsx.py) sees in an xlsx
// file. Cells are {"type", "value", "format", "bold"}: type "s" text, "n"
// number, "d" date (value in ISO form); an empty cell has a null value.
struct XlsxContents {
    QString error; // empty when the file was read
    QStringList sheets;
    QJsonArray rows;
    QJsonObject widths; // column letter -> width, for columns given one
    QString freeze;     // the first cell that scrolls ("A2"); empty: no frozen panes
    QString filter;     // the range with filter buttons ("A1:C4"); empty: none
    bool othersEmpty = false;
    QJsonObject others; // sheet name -> its rows, for the sheets after the first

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
    bool bold(int row, int column) const { return cell(row, column).value(QStringLiteral("bold")).toBool(); }
    // The values of another sheet's row, as text.
    QStringList otherRow(const QString& sheet, int row) const
    {
        QStringList values;
        for (const QJsonValue& value : others.value(sheet).toArray().at(row).toArray())
            values << value.toObject().value(QStringLiteral("value")).toVariant().toString();
        return values;
    }
    int otherRows(const QString& sheet) const
    {
        return static_cast<int>(others.value(sheet).toArray().size());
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
    contents.freeze = root.value(QStringLiteral("freeze")).toString();
    contents.filter = root.value(QStringLiteral("filter")).toString();
    contents.othersEmpty = root.value(QStringLiteral("othersEmpty")).toBool();
    contents.others = root.value(QStringLiteral("others")).toObject();
    return contents;
}
