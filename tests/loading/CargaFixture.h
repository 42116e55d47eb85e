#pragma once
// Screen loading of a fixture's project without a window, for the tests of the kind
// loaders: the model, the object tables and the payload snapshots of screen T1, with
// helpers that write an object row that can be built, a text and a small picture.
#include "loading/ContextoCarga.h"
#include "model/Tela.h"
#include "platform/vb/VbError.h"
#include "support/ProjetoFixture.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using Colunas = ProjetoFixture::Columns;

struct CargaFixture {
    ProjetoFixture f;
    std::unique_ptr<db::Database> bd;
    paths::PathMapper mapa{QString()};
    EstadoModelo modelo;
    ObjetosTela objetos;
    TabelasProjeto tabelas;
    std::unique_ptr<ContextoCarga> c;

    CargaFixture() { f.addScreen("T1"); }
    ~CargaFixture() { FechaTabelasProjeto(tabelas); }

    // Opens the project once the test has filled it, with screen T1 as the current one.
    void abre()
    {
        bd = f.openProject();
        mapa = paths::PathMapper(f.folder());
        criaModelo(modelo, TamanhoDisplay{1024 * 15.0, 768 * 15.0});
        modelo.objTelaAtual->codigo = "T1";
        AbreTabelasProjeto(tabelas, *bd);
        c = std::make_unique<ContextoCarga>(*bd, mapa, modelo, objetos, tabelas);
        c->senhaUrna = "senha-de-teste";
    }

    void abreObjetos() { AbreObjetosTela(objetos, tabelas, *bd, "T1"); }
    NivelModelo& atual() { return modelo.atual; }

    // A row of screen T1 in `tabela` with place, size and border (in a table with one), and
    // the given columns added or replaced.
    void linha(const QString& tabela, int indice, const Colunas& extra = {})
    {
        Colunas l{{"tela", "T1"}, {"indice", indice}, {"esquerdo", 10}, {"topo", 20}, {"largura", 64}, {"altura", 48}};
        if (f.database().columnNames(tabela).contains("borda"))
            l.emplace_back("borda", 0);
        for (const auto& [nome, valor] : extra) {
            auto it = std::find_if(l.begin(), l.end(), [&](const auto& col) { return col.first == nome; });
            if (it != l.end())
                it->second = valor;
            else
                l.emplace_back(nome, valor);
        }
        f.insert(tabela, l);
    }

    // A payload row of screen T1 (objimagem, objsom, objtexto ...).
    void payload(const QString& tabela, int tipo, int indice, const Colunas& extra)
    {
        f.addPayload(tabela, "T1", tipo, indice, extra);
    }
    // A file name in the player's folder as the loaders complete it.
    QString naPasta(const QString& nome) const { return f.folder() + "/" + nome; }

    // Runs `carregador` on screen `codigo` with the payload snapshots of T1; the failure
    // number it passes on, 0 for none.
    int carrega(void (*carregador)(ContextoCarga&, const QString&), const QString& codigo = "T1")
    {
        abreObjetos();
        try {
            carregador(*c, codigo);
        } catch (const vb::VbError& e) {
            return e.number;
        }
        return 0;
    }

    void texto(int tipo, int indice, int posicao, const QString& t)
    {
        f.addPayload("objtexto", "T1", tipo, indice, {{"posicao", posicao}, {"Texto", t}});
    }

    // A small picture in the player's folder.
    void figura(const QString& nome)
    {
        ASSERT_TRUE(QImage(4, 3, QImage::Format_RGB32).save(f.folder() + "/" + nome, "PNG"));
    }

    // Makes `tabela` again without `coluna`, under its index on (tela, indice).
    void semColuna(const QString& tabela, const QString& coluna)
    {
        QStringList colunas = f.database().columnNames(tabela);
        colunas.removeAll(coluna);
        f.database().executeScript("CREATE TABLE velha AS SELECT * FROM " + tabela + "; DROP TABLE " + tabela +
                                   "; CREATE TABLE " + tabela + " AS SELECT " + colunas.join(", ") +
                                   " FROM velha; DROP TABLE velha; CREATE INDEX " + tabela + "_pk ON " + tabela +
                                   " (tela, indice);");
    }
};
