#pragma once

#include <cstdint>
#include <string>

// The fixed part of a module's version information. Each version is two 32-bit halves:
// major << 16 | minor, then build << 16 | revision.
struct CFixedFileInfo
{
    std::uint32_t signature = 0;
    std::uint32_t structVersion = 0;
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;
    std::uint32_t flagsMask = 0;
    std::uint32_t flags = 0;
    std::uint32_t fileOS = 0;
    std::uint32_t fileType = 0;
    std::uint32_t fileSubtype = 0;
    std::uint32_t fileDateMS = 0;
    std::uint32_t fileDateLS = 0;
};

// The version information of a module. Only the running program carries one: its version is
// compiled in from the build's project version.
class CModuleVersion
{
public:
    // The signature of valid version information.
    static constexpr std::uint32_t kSignature = 0xFEEF04BD;

    CModuleVersion() = default;
    virtual ~CModuleVersion() = default;

    // Reads the version information of the named module: an empty name, the program's full path
    // or its file name stand for the program itself. False for any other module.
    bool GetFileVersionInfo(const std::string& moduleName);

    const CFixedFileInfo& GetFixedInfo() const { return m_fixedInfo; }
    std::uint16_t GetLanguage() const { return m_language; }
    std::uint16_t GetCodePage() const { return m_codePage; }

private:
    CFixedFileInfo m_fixedInfo;
    std::uint16_t m_language = 0;
    std::uint16_t m_codePage = 0;
};
