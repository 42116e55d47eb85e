// The font configuration read on a thread of its own while the GUI thread starts.
#include "platform/system/LeituraFontes.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>

TEST(LeituraFontes, TheReadingRunsBesideTheCallerAndIsOverWhenTheReaderGoes)
{
    std::promise<void> liberada;
    std::shared_future<void> liberacao = liberada.get_future().share();
    std::thread::id fio;
    std::atomic<bool> terminada{false};
    {
        LeituraFontesAoLado leitor([&] {
            fio = std::this_thread::get_id();
            // Held until the caller has gone on: the caller does not wait for the reading.
            liberacao.wait();
            terminada = true;
        });
        liberada.set_value();
    }
    EXPECT_TRUE(terminada);
    EXPECT_NE(fio, std::this_thread::get_id());
}

TEST(LeituraFontes, AProcessWithQtsGuiFindsFontconfigsInitialisation)
{
    // This test links Qt's GUI library, which brings fontconfig, as the player does.
    EXPECT_TRUE(LeituraFontesAoLado::leConfiguracaoFontesSePresente());
}
