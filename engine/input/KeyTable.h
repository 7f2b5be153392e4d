// Every keyboard key the game knows, each once: its code, its name in the bindings and SDL's key for it.
// KeyCode numbers the keys in this order, which keeps the digits, letters, keypad digits and function keys
// in runs. Expanded with a KEY(code, name, sdlKey) macro; only the SDL back-end reads the third column.
#pragma once

// clang-format off
#define WK_KEYBOARD_KEYS(KEY) \
    KEY(Backspace, "backspace", SDLK_BACKSPACE) \
    KEY(Tab, "tab", SDLK_TAB) \
    KEY(Return, "return", SDLK_RETURN) \
    KEY(Escape, "escape", SDLK_ESCAPE) \
    KEY(Space, "space", SDLK_SPACE) \
    KEY(Delete, "delete", SDLK_DELETE) \
    KEY(Quote, "'", SDLK_QUOTE) \
    KEY(Comma, ",", SDLK_COMMA) \
    KEY(Minus, "-", SDLK_MINUS) \
    KEY(Period, ".", SDLK_PERIOD) \
    KEY(Slash, "/", SDLK_SLASH) \
    KEY(Semicolon, ";", SDLK_SEMICOLON) \
    KEY(Equals, "=", SDLK_EQUALS) \
    KEY(LeftBracket, "[", SDLK_LEFTBRACKET) \
    KEY(Backslash, "\\", SDLK_BACKSLASH) \
    KEY(RightBracket, "]", SDLK_RIGHTBRACKET) \
    KEY(BackQuote, "`", SDLK_BACKQUOTE) \
    KEY(Alpha0, "0", SDLK_0) \
    KEY(Alpha1, "1", SDLK_1) \
    KEY(Alpha2, "2", SDLK_2) \
    KEY(Alpha3, "3", SDLK_3) \
    KEY(Alpha4, "4", SDLK_4) \
    KEY(Alpha5, "5", SDLK_5) \
    KEY(Alpha6, "6", SDLK_6) \
    KEY(Alpha7, "7", SDLK_7) \
    KEY(Alpha8, "8", SDLK_8) \
    KEY(Alpha9, "9", SDLK_9) \
    KEY(A, "a", SDLK_a) \
    KEY(B, "b", SDLK_b) \
    KEY(C, "c", SDLK_c) \
    KEY(D, "d", SDLK_d) \
    KEY(E, "e", SDLK_e) \
    KEY(F, "f", SDLK_f) \
    KEY(G, "g", SDLK_g) \
    KEY(H, "h", SDLK_h) \
    KEY(I, "i", SDLK_i) \
    KEY(J, "j", SDLK_j) \
    KEY(K, "k", SDLK_k) \
    KEY(L, "l", SDLK_l) \
    KEY(M, "m", SDLK_m) \
    KEY(N, "n", SDLK_n) \
    KEY(O, "o", SDLK_o) \
    KEY(P, "p", SDLK_p) \
    KEY(Q, "q", SDLK_q) \
    KEY(R, "r", SDLK_r) \
    KEY(S, "s", SDLK_s) \
    KEY(T, "t", SDLK_t) \
    KEY(U, "u", SDLK_u) \
    KEY(V, "v", SDLK_v) \
    KEY(W, "w", SDLK_w) \
    KEY(X, "x", SDLK_x) \
    KEY(Y, "y", SDLK_y) \
    KEY(Z, "z", SDLK_z) \
    KEY(Keypad0, "[0]", SDLK_KP_0) \
    KEY(Keypad1, "[1]", SDLK_KP_1) \
    KEY(Keypad2, "[2]", SDLK_KP_2) \
    KEY(Keypad3, "[3]", SDLK_KP_3) \
    KEY(Keypad4, "[4]", SDLK_KP_4) \
    KEY(Keypad5, "[5]", SDLK_KP_5) \
    KEY(Keypad6, "[6]", SDLK_KP_6) \
    KEY(Keypad7, "[7]", SDLK_KP_7) \
    KEY(Keypad8, "[8]", SDLK_KP_8) \
    KEY(Keypad9, "[9]", SDLK_KP_9) \
    KEY(KeypadPeriod, "[.]", SDLK_KP_PERIOD) \
    KEY(KeypadDivide, "[/]", SDLK_KP_DIVIDE) \
    KEY(KeypadMultiply, "[*]", SDLK_KP_MULTIPLY) \
    KEY(KeypadMinus, "[-]", SDLK_KP_MINUS) \
    KEY(KeypadPlus, "[+]", SDLK_KP_PLUS) \
    KEY(KeypadEnter, "enter", SDLK_KP_ENTER) \
    KEY(KeypadEquals, "equals", SDLK_KP_EQUALS) \
    KEY(UpArrow, "up", SDLK_UP) \
    KEY(DownArrow, "down", SDLK_DOWN) \
    KEY(RightArrow, "right", SDLK_RIGHT) \
    KEY(LeftArrow, "left", SDLK_LEFT) \
    KEY(Insert, "insert", SDLK_INSERT) \
    KEY(Home, "home", SDLK_HOME) \
    KEY(End, "end", SDLK_END) \
    KEY(PageUp, "page up", SDLK_PAGEUP) \
    KEY(PageDown, "page down", SDLK_PAGEDOWN) \
    KEY(F1, "f1", SDLK_F1) \
    KEY(F2, "f2", SDLK_F2) \
    KEY(F3, "f3", SDLK_F3) \
    KEY(F4, "f4", SDLK_F4) \
    KEY(F5, "f5", SDLK_F5) \
    KEY(F6, "f6", SDLK_F6) \
    KEY(F7, "f7", SDLK_F7) \
    KEY(F8, "f8", SDLK_F8) \
    KEY(F9, "f9", SDLK_F9) \
    KEY(F10, "f10", SDLK_F10) \
    KEY(F11, "f11", SDLK_F11) \
    KEY(F12, "f12", SDLK_F12) \
    KEY(Numlock, "numlock", SDLK_NUMLOCKCLEAR) \
    KEY(CapsLock, "caps lock", SDLK_CAPSLOCK) \
    KEY(ScrollLock, "scroll lock", SDLK_SCROLLLOCK) \
    KEY(RightShift, "right shift", SDLK_RSHIFT) \
    KEY(LeftShift, "left shift", SDLK_LSHIFT) \
    KEY(RightControl, "right ctrl", SDLK_RCTRL) \
    KEY(LeftControl, "left ctrl", SDLK_LCTRL) \
    KEY(RightAlt, "right alt", SDLK_RALT) \
    KEY(LeftAlt, "left alt", SDLK_LALT) \
    KEY(RightCommand, "right cmd", SDLK_RGUI) \
    KEY(LeftCommand, "left cmd", SDLK_LGUI) \
    KEY(Print, "print screen", SDLK_PRINTSCREEN) \
    KEY(Pause, "pause", SDLK_PAUSE) \
    KEY(Menu, "menu", SDLK_MENU)
// clang-format on
