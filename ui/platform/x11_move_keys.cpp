#include "x11_move_keys.h"

#include "x11_requests.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <chrono>
#include <set>

namespace tessivar::platform::x11 {

namespace {

// A window manager moving a window from the keyboard takes the arrow keys
// until Return, Enter, Space or Escape ends the move. When the program cuts
// such a move short to keep its window in place, some window managers (kwin
// on Wayland) hand the rest of the user's keys to the window: the arrows
// would then change the page, which empties every field. So, once a move is
// cut short, its arrows and the key that ends it go nowhere.
//
// Nothing tells the program that a move ended without it, so the hold also
// ends at any other key, at a click, and after a pause longer than any
// between the steps of a move: a held-back arrow after a mouse move is a key
// lost, never a page changed.
class MoveKeysFilter final : public QAbstractNativeEventFilter
{
public:
    explicit MoveKeysFilter(xcb_connection_t *connection)
        : m_connection(connection), m_inputExtension(extensionOpcode(connection, "XInputExtension"))
    {
    }

    void hold()
    {
        if (mouseButtonHeld())
            return; // a drag: no keys of it to hold back
        m_holding = true;
        m_lastMoveKey = Clock::now();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7F) {
        case XCB_KEY_PRESS:
            return holdBackPress(reinterpret_cast<const xcb_key_press_event_t *>(event)->detail);
        case XCB_KEY_RELEASE:
            // The release of a key held back goes with it.
            return m_heldBack.erase(reinterpret_cast<const xcb_key_release_event_t *>(event)->detail) > 0;
        case XCB_BUTTON_PRESS:
            m_holding = false;
            return false;
        case XCB_GE_GENERIC: {
            constexpr uint16_t pointerButtonPress = 4; // XI_ButtonPress
            const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
            if (m_inputExtension && generic->extension == m_inputExtension
                && generic->event_type == pointerButtonPress)
                m_holding = false;
            return false;
        }
        case XCB_MAPPING_NOTIFY:
            m_keysKnown = false;
            return false;
        default:
            return false;
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    // Longer than a person waits between two steps of a move.
    static constexpr auto longestPause = std::chrono::seconds(3);

    enum class Role { Other, Step, End };

    bool holdBackPress(xcb_keycode_t key)
    {
        if (!m_holding)
            return false;
        const Role role = roleOf(key);
        if (role == Role::Other || Clock::now() - m_lastMoveKey > longestPause) {
            m_holding = false;
            return false;
        }
        m_heldBack.insert(key);
        m_lastMoveKey = Clock::now();
        m_holding = role == Role::Step;
        return true;
    }

    Role roleOf(xcb_keycode_t key)
    {
        if (!m_keysKnown)
            learnKeys();
        if (m_stepKeys.count(key))
            return Role::Step;
        return m_endKeys.count(key) ? Role::End : Role::Other;
    }

    // Which key codes give the arrows and the keys that end a move, in the
    // keyboard layout the X server has now.
    void learnKeys()
    {
        m_stepKeys.clear();
        m_endKeys.clear();
        m_keysKnown = true;
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const xcb_keycode_t first = setup->min_keycode;
        const auto count = uint8_t(setup->max_keycode - first + 1);
        Reply<xcb_get_keyboard_mapping_reply_t> mapping(
            xcb_get_keyboard_mapping_reply(
                m_connection, xcb_get_keyboard_mapping(m_connection, first, count), nullptr),
            &free);
        if (!mapping || mapping->keysyms_per_keycode == 0)
            return;
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perKey = mapping->keysyms_per_keycode;
        const int symbolCount = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
        for (int index = 0; index < symbolCount; ++index) {
            const auto key = xcb_keycode_t(first + index / perKey);
            if (index % perKey > 1)
                continue; // the first group, shifted or not
            switch (symbols[index]) {
            case 0xff51: case 0xff52: case 0xff53: case 0xff54: // Left, Up, Right, Down
            case 0xff96: case 0xff97: case 0xff98: case 0xff99: // the same on the keypad
                m_stepKeys.insert(key);
                break;
            case 0xff0d: case 0xff8d: case 0x0020: case 0xff1b: // Return, KP_Enter, space, Escape
                m_endKeys.insert(key);
                break;
            default:
                break;
            }
        }
    }

    bool mouseButtonHeld() const
    {
        Reply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(m_connection,
                                    xcb_query_pointer(m_connection, rootOf(m_connection)), nullptr),
            &free);
        constexpr uint16_t anyButton = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2
                                       | XCB_KEY_BUT_MASK_BUTTON_3;
        return pointer && (pointer->mask & anyButton);
    }

    static uint8_t extensionOpcode(xcb_connection_t *connection, const char *name)
    {
        Reply<xcb_query_extension_reply_t> extension(
            xcb_query_extension_reply(
                connection, xcb_query_extension(connection, uint16_t(qstrlen(name)), name), nullptr),
            &free);
        return extension && extension->present ? extension->major_opcode : 0;
    }

    xcb_connection_t *m_connection;
    uint8_t m_inputExtension;
    bool m_holding = false;
    Clock::time_point m_lastMoveKey;
    bool m_keysKnown = false;
    std::set<xcb_keycode_t> m_stepKeys;
    std::set<xcb_keycode_t> m_endKeys;
    std::set<xcb_keycode_t> m_heldBack;
};

} // namespace

void holdBackMoveKeys(xcb_connection_t *connection)
{
    static MoveKeysFilter filter(connection);
    static const bool filtering = (qGuiApp->installNativeEventFilter(&filter), true);
    Q_UNUSED(filtering);
    filter.hold();
}

} // namespace tessivar::platform::x11
