#pragma once
// The framework's utility library, one namespace over several headers: sequences, lists and
// random choice; JSON documents, files and resources; digests and text transforms; time;
// text and validation; HTTP commands and reachability; device, colours, pictures and
// animation helpers; logging.
#include "framework/UtilDevice.h"
#include "framework/UtilHash.h"
#include "framework/UtilHttp.h"
#include "framework/UtilJson.h"
#include "framework/UtilLists.h"
#include "framework/UtilLog.h"
#include "framework/UtilPictures.h"
#include "framework/UtilText.h"
#include "framework/UtilTime.h"
