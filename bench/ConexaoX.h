#pragma once
// A probe's own watch of the X server of DISPLAY: a connection of its own and a thread of its
// own that reads the server's picture of the screen beside the program's own connection,
// until it is stopped.
#include <xcb/xcb.h>

#include <atomic>
#include <functional>
#include <thread>

class VigiaX {
public:
    VigiaX() = default;
    VigiaX(const VigiaX&) = delete;
    VigiaX& operator=(const VigiaX&) = delete;
    // A class that derives stops the watch in its own destructor, before its members go.
    virtual ~VigiaX() { para(); }

    // Connects, hands the screen to `antes` and then starts olha() on the watch's thread;
    // false when no server answers.
    bool comeca(const std::function<void(const xcb_screen_t&)>& antes = {})
    {
        m_conexao = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conexao)) {
            xcb_disconnect(m_conexao);
            m_conexao = nullptr;
            return false;
        }
        const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(m_conexao)).data;
        m_raiz = tela->root;
        if (antes)
            antes(*tela);
        m_thread = std::thread([this] { olha(); });
        return true;
    }
    void para()
    {
        m_parar = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_conexao)
            xcb_disconnect(m_conexao);
        m_conexao = nullptr;
    }

protected:
    // Reads until m_parar.
    virtual void olha() = 0;

    xcb_connection_t* m_conexao = nullptr;
    xcb_window_t m_raiz = 0;
    std::atomic<bool> m_parar{false};

private:
    std::thread m_thread;
};
