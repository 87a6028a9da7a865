#pragma once

#include <QString>
#include <functional>

// A site or a proxy asking for a user name and a password: who asks (its host and port,
// the realm it names) and over what (the scheme: "http" goes unencrypted).
struct SignInRequest
{
    bool proxy = false;
    QString host;
    int port = -1;
    QString realm;
    QString scheme;
};

// Asks the user; true with the credentials typed, false to go on without any.
using SignInAsker = std::function<bool(const SignInRequest &request, QString &username, QString &password)>;
