// How the service is known to Windows and to the window's command lines ("net start tarnwick").
#pragma once

inline constexpr wchar_t kServiceName[] = L"tarnwick";
inline constexpr wchar_t kServiceDisplayName[] = L"Tarnwick动态域名解析服务";
inline constexpr wchar_t kServiceDescription[] =
    L"无人登录时也按时向 Tarnwick 更新服务器报告本机地址，使用 Tarnwick动态域名解析客户端保存的用户名和密码。";
