#pragma once
// What the register's tests share: a project database (fixture), the player's model with
// its empty register, the start-up state and the register's context over them, and one-line
// builders of entries and records.
#include "evaluation/ContextoRegistro.h"
#include "model/Modelo.h"
#include "support/ProjetoFixture.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

class RegistroTeste : public ::testing::Test {
protected:
    RegistroTeste() { criaModelo(m, TamanhoDisplay{1024 * 15.0, 768 * 15.0, 15.0, 15.0}); }

    // The register's context on the project as it is filled now.
    ContextoRegistro& contexto()
    {
        if (!ctx) {
            banco = projeto.openProject();
            ctx = std::make_unique<ContextoRegistro>(m, *banco, mapa, inicio, servicos);
        }
        return *ctx;
    }

    LTprojeto& projetoAtual() { return *m.objProjetoAtual; }

    // A new entry appended to the register.
    std::shared_ptr<ExeTela> novaEntrada(const QString& codigo, uint8_t entrouLink = 0, int16_t nLink = 0)
    {
        auto tela = std::make_shared<ExeTela>();
        tela->codigo = codigo;
        tela->entrou_link = entrouLink;
        tela->n_link = nLink;
        m.colExeTela->AddObj(tela);
        return tela;
    }

    // The entry of the shown screen: appended and bound.
    std::shared_ptr<ExeTela> entradaAtual(const QString& codigo)
    {
        m.objExeTelaAtual = novaEntrada(codigo, 1);
        return m.objExeTelaAtual;
    }

    // A record appended to an entry.
    static ExeObjeto& registro(ExeTela& tela, uint8_t tipoobj, int32_t indice, float certoerrado = 0.0f,
                               float peso = 1.0f, uint8_t feito = 1, int32_t indiceObj = 0)
    {
        auto obj = std::make_shared<ExeObjeto>();
        obj->tipoobj = tipoobj;
        obj->indice = indice;
        obj->certoerrado = certoerrado;
        obj->peso = peso;
        obj->feito = feito;
        obj->indice_obj = indiceObj;
        tela.ColExeObjetos->AddObj(obj);
        return *obj;
    }

    ProjetoFixture projeto;
    paths::PathMapper mapa{projeto.folder()};
    EstadoModelo m;
    EstadoInicio inicio;
    ServicosRegistro servicos; // set before the first contexto()
    std::unique_ptr<db::Database> banco;
    std::unique_ptr<ContextoRegistro> ctx;
};
