#pragma once
// Zip archives made for a test: the entries under exactly the names given, whatever they say,
// deflated as libzip does by default.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using TEntradaZip = QPair<QString, QByteArray>;

inline QByteArray Zip(const QList<TEntradaZip>& entradas)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("teste.zip"));
    int erro = 0;
    zip_t* zip = zip_open(caminho.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(zip, nullptr);
    if (!zip)
        return {};
    for (const auto& [nome, dados] : entradas) {
        zip_source_t* fonte = zip_source_buffer(zip, dados.constData(), static_cast<zip_uint64_t>(dados.size()), 0);
        EXPECT_GE(zip_file_add(zip, nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8), 0) << nome.toStdString();
    }
    EXPECT_EQ(zip_close(zip), 0);
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return arquivo.readAll();
}
