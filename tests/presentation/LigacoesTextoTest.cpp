#include "presentation/LigacoesTexto.h"

#include <gtest/gtest.h>

TEST(LigacoesTexto, ScreenCodeOfALinkTarget)
{
    const struct { const char* alvo; bool tela; const char* codigo; } casos[] = {
        {"t01.LTTROVO", true, "t01"},
        {"abc.lttrovo", true, "abc"},
        {"T01.LTTROVO/", true, "T01"},
        {"t01.LtTrOvO1", true, "t01"},
        {"pasta\\t.01.LTTROVO", true, "t01"},
        {"folder\\sub.1.LTTROVO", true, "sub1"},
        {"http://site/a/b.c.LTTROVO", true, "bc"},
        {"x.LTTROVO", true, "x"},
        {".LTTROVO", false, ""},            // the extension alone is a file name
        {".LTTROVO/", true, ""},           // longer than the extension: a link with no code
        {"t01.LTTROVO12", false, ""},       // two characters after the extension
        {"t01.htm", false, ""},
        {"t01.LTTROV", false, ""},
        {"", false, ""},
    };
    for (const auto& c : casos) {
        QString codigo = QStringLiteral("antes");
        EXPECT_EQ(codigoTelaDeLigacao(QString::fromLatin1(c.alvo), codigo), c.tela) << c.alvo;
        EXPECT_EQ(codigo, c.tela ? QString::fromLatin1(c.codigo) : QStringLiteral("antes")) << c.alvo;
    }
}
