#pragma once
// Asks for the close of a window as a window manager does: a client message
// through the X server. The program reads it with its other events,
// whenever it next lets them in.
// Header-only, as only the programs that link xcb use it.
#include <QtGlobal>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

class WindowManager
{
public:
    WindowManager() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (connected()) {
            m_protocols = atom("WM_PROTOCOLS");
            m_deletewindow = atom("WM_DELETE_WINDOW");
        }
    }
    ~WindowManager() { xcb_disconnect(m_connection); }
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // Safe from any thread. On return the server has passed the message on.
    void close(WId window)
    {
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window);
        message.type = m_protocols;
        message.data.data32[0] = m_deletewindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, false, message.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t *m_connection;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deletewindow = XCB_ATOM_NONE;
};

