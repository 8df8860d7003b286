/*
 * Fills the fixed version record only for the running program, packing the compiled-in version
 * numbers into two 32-bit halves; any other name leaves the record zeroed and returns false.
 */
#include "Element/ModuleVersion.h"

#include "Element/Helpers.h"

namespace
{
constexpr std::uint32_t kStructVersion = 0x00010000;

// Each part is cut to 16 bits: Halves(2, 5) gives 0x00020005.
constexpr std::uint32_t Halves(unsigned high, unsigned low)
{
    return (high & 0xFFFFu) << 16 | (low & 0xFFFFu);
}

bool IsThisProgram(const std::string& moduleName)
{
    if (moduleName.empty())
        return true;
    const std::string path = GetModulePath();
    if (path.empty())
        return false;
    return moduleName == path || moduleName == path.substr(GetPathFolder(path).size());
}
}  // namespace

bool CModuleVersion::GetFileVersionInfo(const std::string& moduleName)
{
    // Reset first, so a refused name still leaves a zeroed record.
    m_codePage = 1252;
    m_fixedInfo = CFixedFileInfo();
    if (!IsThisProgram(moduleName))
        return false;

    m_fixedInfo.signature = kSignature;
    m_fixedInfo.structVersion = kStructVersion;
    m_fixedInfo.fileVersionMS = Halves(MEROVANE_VERSION_MAJOR, MEROVANE_VERSION_MINOR);
    m_fixedInfo.fileVersionLS = Halves(MEROVANE_VERSION_PATCH, MEROVANE_VERSION_TWEAK);
    m_fixedInfo.productVersionMS = m_fixedInfo.fileVersionMS;
    m_fixedInfo.productVersionLS = m_fixedInfo.fileVersionLS;
    return m_fixedInfo.signature == kSignature;
}
