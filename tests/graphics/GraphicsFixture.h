// A graphics device with the draw layer, and the kernel file layer over the generated data folder
// of the build, for tests that load resources through the real readers.
#pragma once

#include "graphics_core/draw/Draw.h"
#include "graphics/board/FieldPlayer.h"
#include "graphics_core/draw/SharedBuffers.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/graphics/CMatrix.h"
#include "kernel/thread/CThread.h"
#include "kernel/memory/KernelMemory.h"
#include "support/DrawDevice.h"

#include <gtest/gtest.h>

#include <memory>

class GraphicsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetUpSuiteOn(::TestSupport::Device::Real); }
    static void SetUpSuiteOn(::TestSupport::Device device) {
        s_device = std::make_unique<::TestSupport::DrawDevice>(device);
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread(0);
        Kernel::SetProgramFolder(MASU_BUILD_DIR "/");
        Kernel::g_File = new Kernel::CFile();
        Kernel::g_File->SetBaseFolder("GameData/app");
    }
    static void TearDownTestSuite() {
        delete Kernel::g_File;
        Kernel::g_File = nullptr;
        Kernel::CThread* t = Kernel::g_Thread;
        Kernel::g_Thread = nullptr;
        delete t;
        Kernel::DestroyKernelMemory();
        // The sprite buffers and cached piece sets belong to this device; the next suite makes its own.
        QX2D::FieldPlayer::ClearCache();
        QX2D::ReleaseSharedBuffers();
        s_device.reset();
    }

    // A 2D screen: orthographic projection, no depth, no culling, black.
    static void Begin2D() {
        using namespace Kernel::Graphics;
        SetRenderTarget(0, nullptr);
        SetRenderTarget(1, None());
        SetRenderTarget(2, None());
        SetDepthBuffer(nullptr);
        Draw::ResetViewport();
        Kernel::CMatrix projection;
        Kernel::MakeOrthoMatrix(projection, 0.0f, 1000.0f);
        Draw::SetProjection(projection);
        Draw::SetView(Kernel::CMatrix::Identity());
        SetRenderState(0, 0, 0, 0, -1);
        SetRenderState(5, 0, 0);
        SetRenderState(10, 0);
        Clear(ClearColor | ClearDepth, 0xFF000000u, 1.0f, 0);
    }
    static std::vector<std::uint8_t> Screen() {
        return Kernel::Graphics::ReadPixels(Kernel::Graphics::GetScreenRenderTarget());
    }

    static inline std::unique_ptr<::TestSupport::DrawDevice> s_device;
};
